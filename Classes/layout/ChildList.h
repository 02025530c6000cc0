#pragma once

#include <cstdint>
#include <vector>

// Rows of 32-bit integers: every table of a layout file is one of these.
using IntTable = std::vector<std::vector<int32_t>>;

// A rows x columns table of integers: the children of one frame, or the frames of one anim.
// Reads and writes outside the table are ignored (reads answer 0).
class ChildList {
  public:
    ChildList() = default;

    // Sets the counts; every value starts at 0.
    void initialize(int rows, int cols);
    // Takes the other list's counts and a copy of its values.
    void initialize(const ChildList& other);
    // Copies rowCount x colCount values from the given rows (missing values stay as they were).
    void setList(const IntTable& rows);
    // One more row of colCount values (short rows are padded with 0, long ones cut).
    void addRow(const std::vector<int32_t>& row);

    const IntTable& getList() const { return rows_; }
    int getRowCount() const { return rowCount_; }
    int getColCount() const { return colCount_; }
    int32_t getValueAt(int row, int col) const;
    void setValueAt(int32_t value, int row, int col);

  private:
    IntTable rows_;
    int rowCount_ = 0;
    int colCount_ = 0;
};
