// The content check's findings as one line each, for failure messages.
#pragma once

#include "core/content_problem.h"

#include <string>
#include <vector>

inline std::string DescribeProblems(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems) {
        text += problem.ToString() + "\n";
    }
    return text;
}
