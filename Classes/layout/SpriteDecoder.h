#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "layout/ChildList.h"
#include "layout/PointVal.h"
#include "layout/RectVal.h"

// Reads one layout file (modules cut from a sheet image, frames that place them, nested frames,
// animated children and fill boxes, anims) into integer tables, and answers where things are.
// A decoder that read nothing answers every lookup with absent (-1 or no value).
//
// Declared counts are capacities: surplus entry lines are ignored, and each row count is the
// number of rows actually read, so no lookup meets a row that was never set.
class SpriteDecoder {
  public:
    // Child type codes (the fifth column of a child row).
    static constexpr int kModule = 0;
    static constexpr int kHyperFrame = 1;
    static constexpr int kHyperAnim = 2;
    static constexpr int kFillColor = 3;
    // Nested frames deeper than this are not followed (a frame that holds itself would
    // otherwise never end); the renderer stops at the same depth.
    static constexpr int kMaxFrameDepth = 16;
    // And a walk visits at most this many children, so frames that hold one another many
    // times over cannot multiply the work without end.
    static constexpr int kMaxChildVisits = 20000;

    SpriteDecoder() = default;

    // path: the file name with its ".sprite" extension, relative to the package.
    void decode(const std::string& path, bool readFile);
    void parse(std::istream& in);
    void parseModule(std::istream& in);
    void parseFrame(std::istream& in);
    void parseAnim(std::istream& in);

    // The decimal integer at the start of the text (leading white space and a sign allowed),
    // 0 when there is none.
    static int convertToInt(const std::string& text);
    // The same on [start, end); an end of npos or before start means up to the end of text.
    static int convertToInt(const std::string& text, size_t start, size_t end);
    static IntTable init2DIntArray(int rows, int cols);
    // The row whose first column is key, by interpolation on a column sorted either way; -1.
    static int binarySearch(const IntTable& rows, int key, int count);
    static int binarySearch(const std::vector<int32_t>& values, int key, int count);
    // Row id - 1 when it holds the id, else the search: how the renderer finds numbered rows.
    static int findRow(const IntTable& rows, int id, int count);

    const IntTable& getModuleList() const { return moduleList_; }
    int getModuleListRowCount() const { return moduleListRowCount_; }
    const IntTable& getFrameList() const { return frameList_; }
    int getFrameListRowCount() const { return frameListRowCount_; }
    const IntTable& getAnimList() const { return animList_; }
    int getAnimListRowCount() const { return animListRowCount_; }
    const std::vector<ChildList>& getFrameModule() const { return frameModules_; }
    int getFrameModuleLength() const { return frameModuleLength_; }
    const std::vector<ChildList>& getAnimFrame() const { return animFrames_; }
    int getAnimFrameLength() const { return animFrameLength_; }
    const IntTable& getFillColorList() const { return fillColorList_; }
    int getFillColorListRowCount() const { return fillColorListRowCount_; }
    int getHyperAnimListRowCount() const { return hyperAnimListRowCount_; }
    // A copy the caller keeps.
    IntTable getHyperAnimList() const { return hyperAnimList_; }

    // Geometry, in layout coordinates of the asked frame (top-left origin, y downward).
    // The rectangle of module `id` (positive) or fill box `id` (negative) in `frame`, searched
    // depth-first through nested frames, whose offsets are added.
    std::optional<RectVal> getFrameModule(int id, int frame) const;
    // The same for the n-th match (from 1) in child order.
    std::optional<RectVal> getFrameModule(int id, int frame, int n);
    int getFrameWidth(int frameId) const;
    int getFrameHeight(int frameId) const;
    int getModuleWidth(int moduleId) const;
    int getModuleHeight(int moduleId) const;
    int getSpriteModuleX(int id) const;
    int getSpriteModuleY(int id) const;
    std::optional<RectVal> getSpriteModule(int id) const;
    std::optional<PointVal> getFrame(int id) const;
    std::optional<std::array<int, 3>> getColor(int fillId) const;
    const IntTable* getFrameModuleList(int frameId) const;
    const IntTable* getAnimFrameList(int animId) const;
    std::optional<ChildList> getFrameModuleChildList(int frameId) const;
    int getFrameModuleX(int id, int frame) const;
    int getFrameModuleY(int id, int frame) const;
    int getFrameModuleX(int id, int frame, int n);
    int getFrameModuleY(int id, int frame, int n);
    int getHyperFrameX(int id, int frame) const;
    int getHyperFrameY(int id, int frame) const;
    int getHyperFrameX(int id, int frame, int n);
    int getHyperFrameY(int id, int frame, int n);
    std::optional<RectVal> getHyperFrame(int id, int frame) const;

  private:
    struct Found {
        std::optional<PointVal> at;
        int matches = 0;
    };
    struct Walk {
        int budget = kMaxChildVisits;
        bool logged = false;
        // False, with one log line a walk, once the walk is too deep or too long.
        bool enter(int frame, int depth);
    };
    // Depth-first walks shared by the lookups: modules and fill boxes, or nested frames only.
    std::optional<PointVal> findChild(int id, int frame, bool everyRow, bool nestedOnly, int depth, Walk& walk) const;
    Found findNth(int id, int frame, int wanted, bool nestedOnly, int depth, Walk& walk) const;
    int firstFrameRow(int frameId) const;
    int firstRowWithId(const IntTable& rows, int count, int id) const;
    std::optional<RectVal> withSize(const std::optional<PointVal>& at, int id, bool lastFill) const;

    void parseChild(const std::string& line, int type, int frameRow);
    void parseFillColor(const std::string& line, int frameRow);

    std::string currentLine_;
    IntTable moduleList_;
    int moduleListRowCount_ = 0;
    IntTable frameList_;
    int frameListRowCount_ = 0;
    IntTable animList_;
    int animListRowCount_ = 0;
    std::vector<ChildList> frameModules_;
    int frameModuleLength_ = 0;
    std::vector<ChildList> animFrames_;
    int animFrameLength_ = 0;
    IntTable hyperAnimList_;
    int hyperAnimListRowCount_ = 0;
    IntTable fillColorList_;
    int fillColorListRowCount_ = 0;
    int nextHyperAnimRow_ = 0;
    int nextFillColorRow_ = 0;
    int wantedOccurrence_ = 0;

    // Declared sizes, the most rows each table takes.
    int moduleCapacity_ = -1;
    int frameCapacity_ = -1;
    int animCapacity_ = -1;
    int hyperAnimCapacity_ = 0;
    int fillColorCapacity_ = 0;
    std::vector<int> childCapacity_;
    std::vector<int> animFrameCapacity_;
};
