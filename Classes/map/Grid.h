#pragma once

// One diamond tile of the 40 x 40 circus grid and its occupancy.
// sessionID: -1 free, -2 locked, -3 free but not walkable, >= 0 taken (the tile's own index).
class Grid {
public:
    static constexpr int kFree = -1;
    static constexpr int kLocked = -2;
    static constexpr int kStrip = -3;

    Grid();

    void initialize(int row, int col);

    void setRow(int row) { row_ = row; }
    int getRow() const { return row_; }
    void setCol(int col) { col_ = col; }
    int getCol() const { return col_; }
    void setSessionID(int id) { sessionID_ = id; }
    int getSessionID() const { return sessionID_; }

    void setX(float x) { x_ = x; }
    void setY(float y) { y_ = y; }
    int getX() const { return static_cast<int>(x_); }
    int getY() const { return static_cast<int>(y_); }

    // Diamond corners in the order bottom, right, top, left, truncated to ints.
    void layOutCorners();
    const int* cornersX() const { return cornersX_; }
    const int* cornersY() const { return cornersY_; }

    bool isGridEmpty() const { return sessionID_ == kFree || sessionID_ == kStrip; }
    bool isGridWalkable() const { return sessionID_ == kFree; }
    bool isDarkPatch() const { return sessionID_ == kFree || sessionID_ >= 0; }

private:
    int row_ = -1;
    int col_ = -1;
    int sessionID_ = kFree;
    float x_ = -1.0f;
    float y_ = -1.0f;
    int cornersX_[4] = {0, 0, 0, 0};
    int cornersY_[4] = {0, 0, 0, 0};
};
