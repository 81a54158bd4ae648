// Writes the game's sizes that the page's script, style and markup are built with, as JSON, to the
// file its one argument names. Run at build time under node (web/CMakeLists.txt): the page then
// holds the values that the core was compiled with, read by the compiler from the header that
// states them, and lays itself out at its first picture with no call into the core.
#include "constants.h"

#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: page_rules OUTPUT_JSON\n";
        return 2;
    }
    std::ofstream json(argv[1]);
    json << "{\"FieldSize\": " << FieldSize << ", \"StatusBarHeight\": " << StatusBarHeight
         << ", \"GameHeight\": " << GameHeight << "}\n";
    json.close();
    return json ? 0 : 1;
}
