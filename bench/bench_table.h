// The benchmark's one table: every section adds its rows, main prints them at the end.
#pragma once
#include <string>

namespace bench {

// A row of the table; an empty budget prints no verdict.
void add(std::string what, std::string value, std::string budget, bool ok);
// Prints the rows added so far as a Markdown table.
void printTable();
// One number through a printf format.
std::string fmt(const char* format, double v);

}  // namespace bench
