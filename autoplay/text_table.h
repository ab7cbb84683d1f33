// Tables of the balance reports: rows of cells under column titles, aligned for a terminal or as Markdown.
#pragma once

#include <string>
#include <vector>

using TableRow = std::vector<std::string>;

// Every column as wide as its widest cell, two spaces between columns, no trailing spaces.
std::string AlignedTable(const TableRow& titles, const std::vector<TableRow>& rows);
std::string MarkdownTable(const TableRow& titles, const std::vector<TableRow>& rows);
