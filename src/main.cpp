// cakeshop: the game's program. Parses the command line and runs the game.
#include <cstdio>

int main() { return 0; }
