// td: the game's command line.
#include <cstdio>

int main() {
    std::puts("td");
    return 0;
}
