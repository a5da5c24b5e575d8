// Rows of a CSV file as RFC 4180 has them: fields separated by commas, a
// field that holds a comma, a double quote or a line break put in double
// quotes (its quotes doubled), every row ended by CR LF.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vlnoskop::cli {

std::string CsvRow(std::initializer_list<std::string_view> fields);

// A real number in its shortest form that reads back as the same double,
// with a point ("91.30434782608695", "100"): the precision the program
// computes, for CSV and for the text of JSON numbers alike.
std::string NumberText(double value);

}  // namespace vlnoskop::cli
