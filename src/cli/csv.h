// Rows of a CSV file as RFC 4180 has them: fields separated by commas, a
// field that holds a comma, a double quote or a line break put in double
// quotes (its quotes doubled), every row ended by CR LF. And the numbers of
// the machine formats, alike in CSV and JSON.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vlnoskop::cli {

std::string CsvRow(std::initializer_list<std::string_view> fields);

// A whole number of days ("100000", "-23"), never in exponent form. The
// program holds day counts as doubles; every one of them is whole.
std::string WholeText(double value);

// The decimals every percentage is written with in CSV and JSON.
inline constexpr int kPercentDecimals = 6;

// A percentage with exactly kPercentDecimals decimals ("91.304348",
// "100.000000").
std::string PercentText(double value);

// The percentage rounded to kPercentDecimals decimals, for JSON.
double PercentValue(double value);

}  // namespace vlnoskop::cli
