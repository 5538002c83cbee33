/*
 * Collects result rows in one function-local list and prints them in the order they were added.
 */
#include "bench/bench_table.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

namespace {
struct Row {
    std::string what, value, budget;
    bool ok;
};
std::vector<Row>& rows() {
    static std::vector<Row> r;
    return r;
}
}  // namespace

void add(std::string what, std::string value, std::string budget, bool ok) {
    rows().push_back({std::move(what), std::move(value), std::move(budget), ok});
}

std::string fmt(const char* format, double v) {
    // snprintf cuts longer output at 63 characters, keeping the last byte for the terminator.
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

void printTable() {
    size_t w = 0;
    for (const Row& r : rows()) w = std::max(w, r.what.size());
    std::printf("| %-*s | %-28s | %-10s | %s |\n", static_cast<int>(w), "measure", "value", "budget", "met");
    // The two extra dashes cover the spaces around the padded cell, so a widest name of 20 gives
    // 22 dashes.
    std::printf("|%s|------------------------------|------------|-----|\n", std::string(w + 2, '-').c_str());
    for (const Row& r : rows())
        std::printf("| %-*s | %-28s | %-10s | %s |\n", static_cast<int>(w), r.what.c_str(), r.value.c_str(),
                    r.budget.c_str(), r.budget.empty() ? "" : (r.ok ? "yes" : "NO"));
}

}  // namespace bench
