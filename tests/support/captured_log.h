// Records the engine log's lines while it lives, for tests that check what a player or support is told.
#pragma once

#include "platform/engine/log.h"

#include <string>
#include <vector>

class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // Each line as "<level> <message>", level being "warning", "error" or "other".
    const std::vector<std::string>& Lines() const { return _lines; }
    // The warning and error lines only.
    std::vector<std::string> Problems() const;

private:
    std::vector<std::string> _lines;
};
