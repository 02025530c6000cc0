/*
 * Keeps a table in which rows_ has rowCount_ rows of colCount_ cells each, so a check against the
 * two counts is enough before indexing.
 */
#include "layout/ChildList.h"

#include <algorithm>

void ChildList::initialize(int rows, int cols) {
    // Negative counts become 0, because the casts to size_t below would turn them into huge sizes.
    rowCount_ = std::max(rows, 0);
    colCount_ = std::max(cols, 0);
    rows_.assign(static_cast<size_t>(rowCount_), std::vector<int32_t>(static_cast<size_t>(colCount_), 0));
}

void ChildList::initialize(const ChildList& other) {
    rowCount_ = other.rowCount_;
    colCount_ = other.colCount_;
    rows_ = other.rows_;
}

void ChildList::setList(const IntTable& rows) {
    // Input beyond the table's size is dropped; this call never grows it.
    const size_t n = std::min(rows_.size(), rows.size());
    for (size_t r = 0; r < n; ++r) {
        const size_t m = std::min(rows_[r].size(), rows[r].size());
        std::copy_n(rows[r].begin(), m, rows_[r].begin());
    }
}

void ChildList::addRow(const std::vector<int32_t>& row) {
    // The new row takes its width from colCount_, so the column bound holds for it too.
    std::vector<int32_t> own(static_cast<size_t>(colCount_), 0);
    std::copy_n(row.begin(), std::min(own.size(), row.size()), own.begin());
    rows_.push_back(std::move(own));
    rowCount_ = static_cast<int>(rows_.size());
}

int32_t ChildList::getValueAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= rowCount_ || col >= colCount_) return 0;
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void ChildList::setValueAt(int32_t value, int row, int col) {
    if (row < 0 || col < 0 || row >= rowCount_ || col >= colCount_) return;
    rows_[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
}
