#pragma once

#include <ostream>

// A table's case prints as its name when a test of it fails ("GetParam() = SignMarked"),
// not as the raw bytes GoogleTest shows of a struct. GoogleTest finds it next to the
// case's type: a test file names it in the namespace of its cases (`using ::PrintTo;`).
template <typename TCase>
requires requires(const TCase& c) {
    *static_cast<std::ostream*>(nullptr) << c.Name;
}
void PrintTo(const TCase& c, std::ostream* out) {
    *out << c.Name;
}
