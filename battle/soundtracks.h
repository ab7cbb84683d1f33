// The battle music list; one track is picked at random when a battle starts.
#pragma once

#include <string>
#include <vector>

struct Soundtrack {
    std::string Track; // audio event path
};

struct Soundtracks {
    std::vector<Soundtrack> Tracks;
};
