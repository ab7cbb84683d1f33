// A fault found in the content files, named by file and JSON path, and the error that carries one.
#pragma once

#include <stdexcept>
#include <string>

struct ContentProblem {
    std::string File; // shown relative to the content folder's parent, e.g. content/enemies.json
    std::string Path; // JSON path inside the file, e.g. $.waves[2].lines[0].enemy
    std::string Message;

    // "file: path: message", the one-line form the content check prints.
    std::string ToString() const { return File + ": " + Path + ": " + Message; }
};

class ContentError : public std::runtime_error {
public:
    explicit ContentError(ContentProblem problem)
        : std::runtime_error(problem.ToString()), _problem(std::move(problem)) {}

    const ContentProblem& Problem() const { return _problem; }

private:
    ContentProblem _problem;
};
