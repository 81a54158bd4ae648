#include "table_row.h"

#include <cstdio>
#include <iostream>

void printRow(const TableRow &row)
{
    std::cout << "row|" << row.figure << '|' << row.game << '|' << row.reference << '|' << row.ratio << '|'
              << row.target << '|'
              << (!row.met          ? "-"
                         : *row.met ? "yes"
                                    : "NO")
              << std::endl;
}

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string ratioText(double ratio)
{
    return fixed(ratio, 2) + "x";
}
