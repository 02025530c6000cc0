/*
 * Steps the frames of an anim by the clock and draws them through a sprite, and can also move a
 * reference point (frameX_, frameY_) along a path of up to four points. Drawing drives everything:
 * tick advances the walk and then the frame when enough time has passed, frameToShow settles the
 * state and the frame index, and drawFrameAt draws it. The walk heads for currentDest_ along the
 * line stored by aimAt, and setDirection may switch the anim on the way. initialize wipes every
 * field, so it must come before the other set-up calls.
 */
#include "layout/PlexaAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "layout/PlexaSprite.h"
#include "layout/SpriteDecoder.h"

namespace {

// Stands for a slope that can't be computed: aimAt stores it when the destination has the same x
// as the reference, and nextPoint then skips the line equation.
constexpr double kVertical = -9999.0;

// Path columns of the four points' x (their y follows).
constexpr int kFirstColumn = 2;
// With x in columns 2, 4, 6 and 8 and y in 3, 5, 7 and 9, a full path row takes 10 values.
constexpr int kLastColumn = 8;

}  // namespace

// Whole seconds and the rest are converted apart: 5250000 microseconds give 5 * 1000 + 250 = 5250.
// The cast through uint32_t keeps the low 32 bits, so the result can be negative.
int32_t PlexaAnimation::getCurrentTimeinMillis() {
    const uint64_t micros = static_cast<uint64_t>(engine::Clock::nowMicros());
    const uint64_t millis = (micros / 1000000) * 1000 + (micros % 1000000) / 1000;
    return static_cast<int32_t>(static_cast<uint32_t>(millis));
}

// ---- Set-up ----

int PlexaAnimation::initialize(PlexaSprite* sprite, int animId, int x, int y, int displacementX, int displacementY,
                               int fps, bool visibleAfterStop) {
    *this = PlexaAnimation();
    // All fields are back at their defaults here, so a path, loop count, flip or direction anims
    // set earlier are gone.
    setPlexaSprite(sprite);
    animId_ = animId;
    posX_ = x;
    posY_ = y;
    displacementX_ = displacementX;
    displacementY_ = displacementY;
    fps_ = fps;
    visibleAfterStop_ = visibleAfterStop;
    // Without an anim the state stays kStopped and no rate is looked up. A walker can start this
    // way, since setDirection chooses its anim later.
    if (animId == -1) {
        frameX_ = static_cast<float>(x);
        frameY_ = static_cast<float>(y);
        return 1;
    }
    const int row = decoder_ ? SpriteDecoder::findRow(decoder_->getAnimList(), animId, decoder_->getAnimListRowCount()) : -1;
    if (row < 0) {
        animId_ = -1;
        return 0;
    }
    // frameRows looks up through animIdx_, so the index has to be set before the calls below.
    animIdx_ = row;
    frameCount_ = frameRows()->getRowCount();
    if (fps_ == -1) fps_ = decoder_->getAnimList()[static_cast<size_t>(row)][1];
    const ChildList* rows = frameRows();
    // A displacement of -1 means the frames' own offsets apply on that axis, so the first frame's
    // offset is taken out here to make it land on x, y. With x 100 and an offset of 12, frameX_ is
    // 88 and drawAnim draws at 88 + 12 = 100. The y offset has the opposite sign.
    frameX_ = static_cast<float>(displacementX == -1 ? x - rows->getValueAt(0, 1) : x);
    frameY_ = static_cast<float>(displacementY == -1 ? y + rows->getValueAt(0, 2) : y);
    setAnimationState(kStarted);
    return 1;
}

// Both pointers are borrowed and are not deleted here. animIdx_ keeps its value, so it refers to
// the new decoder's anims until prepareAnim looks the id up again.
void PlexaAnimation::setPlexaSprite(PlexaSprite* sprite) {
    sprite_ = sprite;
    decoder_ = sprite ? sprite->getDecoder() : nullptr;
}

// In each row column 0 is the frame id, column 1 the x offset and column 2 the y offset. Null
// means there is no decoder or no valid anim row.
const ChildList* PlexaAnimation::frameRows() const {
    if (!decoder_ || animIdx_ < 0 || animIdx_ >= static_cast<int>(decoder_->getAnimFrame().size())) return nullptr;
    return &decoder_->getAnimFrame()[static_cast<size_t>(animIdx_)];
}

// Clearing lastTick_ makes the next draw step at once instead of waiting out the old frame's time.
void PlexaAnimation::setAnimID(int id) {
    animId_ = id;
    lastTick_ = 0;
    prepareAnim();
}

void PlexaAnimation::prepareAnim() {
    if (!decoder_) return;
    const int row = SpriteDecoder::findRow(decoder_->getAnimList(), animId_, decoder_->getAnimListRowCount());
    // An id without a row leaves the previous row, frame count and current frame in place.
    if (row < 0) return;
    animIdx_ = row;
    frameCount_ = frameRows()->getRowCount();
    // The anim's own rate is read only while fps_ is -1. Once filled in, it also applies to anims
    // chosen later, such as the other directions of a walker.
    if (fps_ == -1) fps_ = decoder_->getAnimList()[static_cast<size_t>(row)][1];
    currentFrame_ = -1;
    currentLoop_ = 1;
}

void PlexaAnimation::resetAnimID() {
    animId_ = -1;
    // setDirection returns early when the direction has not changed, so it is cleared first to
    // force a new choice. Without a destination animId_ stays -1 and nothing is drawn.
    if (isHyperAnim()) {
        direction_ = kNone;
        setDirection();
    }
    lastTick_ = 0;
}

// The arguments come in a different order from the Direction values. An entry of -1 makes
// setDirection mirror the opposite anim.
void PlexaAnimation::setAnimIDList(int rightDown, int leftUp, int rightUp, int leftDown) {
    directionAnims_[kRightDown] = rightDown;
    directionAnims_[kRightUp] = rightUp;
    directionAnims_[kLeftUp] = leftUp;
    directionAnims_[kLeftDown] = leftDown;
}

// ---- Playback ----

int PlexaAnimation::setAnimationState(int state) {
    // Only kStarted leads out of kStopped; resuming or pausing a stopped anim answers 0 and
    // changes nothing. Starting also rewinds to the first loop, while resuming goes on from the
    // current frame.
    if (state_ == kStopped && state != kStarted) return 0;
    if (state == kStopped) stopAnim();
    if (state == kStarted) reset();
    state_ = static_cast<int16_t>(state);
    return 1;
}

void PlexaAnimation::resume() { setAnimationState(kPlaying); }
void PlexaAnimation::pause() { setAnimationState(kPaused); }

// With currentFrame_ at -1, frameToShow decides from visibleAfterStop_ whether a resting frame is
// still drawn.
void PlexaAnimation::stopAnim() {
    currentFrame_ = -1;
    lastTick_ = 0;
    currentLoop_ = loopCount_;
}

void PlexaAnimation::reset() {
    currentFrame_ = -1;
    lastTick_ = 0;
    currentLoop_ = 1;
}

void PlexaAnimation::nextFrame() {
    newFrame_ = 1;
    const bool counted = loopCount_ != -1;
    if (counted && state_ == kStopped) {
        setAnimationState(kStopped);
        return;
    }
    if (frameCount_ <= 0) return;
    // The frame before the first step is -1. With 3 frames, forward play goes -1, 0, 1, 2 and ends
    // its pass at 2; reverse play goes -1, 2, 1, 0 and ends at 0.
    const bool passEnds = reverse_ ? currentFrame_ == 0 : currentFrame_ + 1 >= frameCount_;
    if (!passEnds) {
        currentFrame_ = reverse_ ? (currentFrame_ < 0 ? frameCount_ - 1 : currentFrame_ - 1) : currentFrame_ + 1;
        return;
    }
    // Loops count from 1: with loopCount_ 2 the first end raises currentLoop_ to 2 and the second
    // end stops. A loopCount_ of -1 repeats without end.
    if (counted && currentLoop_ >= loopCount_) {
        setAnimationState(kStopped);
        return;
    }
    currentFrame_ = reverse_ ? frameCount_ - 1 : 0;
    ++currentLoop_;
}

// Answers -1 before the first step and after a stop, so the current frame's width and height are
// -1 then too.
int PlexaAnimation::getCurrentFrameID() const {
    const ChildList* rows = frameRows();
    if (!rows || currentFrame_ < 0 || currentFrame_ >= rows->getRowCount()) return -1;
    return rows->getValueAt(currentFrame_, 0);
}

void PlexaAnimation::setReverseAnim() {
    reverse_ = 1;
    // Reverse play opens on the last frame, so that frame's offset now anchors the reference. If
    // either axis has a displacement, both references stay where they are.
    if (const ChildList* rows = frameRows(); rows && displacementX_ == -1 && displacementY_ == -1) {
        const int last = std::max(rows->getRowCount() - 1, 0);
        frameX_ = static_cast<float>(posX_ - rows->getValueAt(last, 1));
        frameY_ = static_cast<float>(posY_ + rows->getValueAt(last, 2));
    }
    setAnimationState(kStarted);
}

void PlexaAnimation::resetReverseAnim() {
    reverse_ = 0;
    if (const ChildList* rows = frameRows(); rows && displacementX_ == -1 && displacementY_ == -1) {
        frameX_ = static_cast<float>(posX_ - rows->getValueAt(0, 1));
        frameY_ = static_cast<float>(posY_ + rows->getValueAt(0, 2));
    }
    setAnimationState(kStarted);
}

void PlexaAnimation::toggleReverseAnim() {
    if (reverse_) resetReverseAnim();
    else setReverseAnim();
}

// ---- Position ----

void PlexaAnimation::setPosX(int x) {
    posX_ = x;
    frameX_ = static_cast<float>(x);
    // Path points are relative to the position, so a walker drops its destination and the next
    // nextPoint begins again at the path's first point.
    if (isHyperAnim()) {
        lastTick_ = 0;
        currentDest_.reset();
        prepareAnim();
    } else if (const ChildList* rows = frameRows(); rows && displacementX_ == -1) {
        // The anchor is the frame that play opens on, which is the last one in reverse.
        const int row = reverse_ ? std::max(rows->getRowCount() - 1, 0) : 0;
        frameX_ = static_cast<float>(x - rows->getValueAt(row, 1));
    }
}

// Takes back the width that setFlip added to posX_ for a flipped walker, so callers see the
// position they set before the flip.
int PlexaAnimation::getPosX() const { return isHyperAnim() && flip_ == 1 ? posX_ - flipWidth_ : posX_; }

void PlexaAnimation::setPosY(int y) {
    posY_ = y;
    frameY_ = static_cast<float>(y);
    if (isHyperAnim()) {
        lastTick_ = 0;
        currentDest_.reset();
        prepareAnim();
    } else if (const ChildList* rows = frameRows(); rows && displacementY_ == -1) {
        const int row = reverse_ ? std::max(rows->getRowCount() - 1, 0) : 0;
        frameY_ = static_cast<float>(y + rows->getValueAt(row, 2));
    }
}

int PlexaAnimation::getCurrentFrameWidth() const {
    const int id = getCurrentFrameID();
    return id < 0 || !decoder_ ? -1 : decoder_->getFrameWidth(id);
}

int PlexaAnimation::getCurrentFrameHeight() const {
    const int id = getCurrentFrameID();
    return id < 0 || !decoder_ ? -1 : decoder_->getFrameHeight(id);
}

void PlexaAnimation::setFlip(int flip, int width) {
    // getPosX still uses the old flip here, so an earlier shift is undone before the new one is
    // applied. With posX_ 100 and width 40, flip 1 gives 140, a second flip 1 gives 140 again, and
    // flip 0 returns to 100.
    if (isHyperAnim()) posX_ = getPosX() + (flip == 1 ? width : 0);
    flip_ = static_cast<int16_t>(flip);
    flipWidth_ = width;
}

std::optional<PointVal> PlexaAnimation::getFeetCenterPoint() const {
    const ChildList* rows = frameRows();
    if (!rows || rows->getRowCount() == 0) return std::nullopt;
    const int frame = SpriteDecoder::findRow(decoder_->getFrameList(), rows->getValueAt(0, 0), decoder_->getFrameListRowCount());
    if (frame < 0) return std::nullopt;
    const ChildList& children = decoder_->getFrameModule()[static_cast<size_t>(frame)];
    if (children.getRowCount() < 2) return std::nullopt;
    const int x = children.getValueAt(1, 1), y = children.getValueAt(1, 2);
    const int height = getCurrentFrameHeight();
    // A mirrored frame measures x from its other side: with width 40, a child at x 15 answers 25.
    if (pathFlip_ == 1 || flip_ == 1) return PointVal(getCurrentFrameWidth() - x, height - y);
    return PointVal(x, height - y);
}

// ---- Drawing ----

bool PlexaAnimation::tick(bool walk) {
    const int32_t now = getCurrentTimeinMillis();
    // The unsigned subtraction stays right when the clock wraps: from 2147483647 to -2147483639 is
    // 10 milliseconds. A step is due only after more than the frame time, so at 10 frames a second
    // 100 is too early and 101 is enough.
    const int64_t since = std::llabs(static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(lastTick_)));
    // A rate of 0 or below would divide by zero: at least one frame a second.
    if (lastTick_ == 0 || since > 1000 / std::max(fps_, 1)) {
        // The walk comes before the check for -1 because nextPoint can choose the first direction
        // anim. The state gates the frames but not the walk; zeroDisplacement_ is what holds a
        // walker in place.
        if (walk && isHyperAnim() && !zeroDisplacement_) nextPoint();
        if (animId_ == -1) return false;
        if (state_ == kStarted || state_ == kPlaying) nextFrame();
        // Set after nextFrame, since a stop in there clears lastTick_. A late draw still advances
        // a single frame.
        lastTick_ = now;
    }
    return animId_ != -1;
}

int PlexaAnimation::frameToShow() {
    // An anim paused before its first step has frame -1, so nothing is drawn.
    if (state_ == kPaused) return currentFrame_;
    if (currentFrame_ >= 0 && state_ != kStopped) {
        state_ = kPlaying;
        return currentFrame_;
    }
    state_ = kStopped;
    if (!visibleAfterStop_) return -1;
    if (currentFrame_ >= 0) return currentFrame_;
    // The resting frame is the one a pass ends on: for 8 frames that is 7 forward and 0 in
    // reverse. With no frames it comes out as -1, which draws nothing.
    return reverse_ ? 0 : frameCount_ - 1;
}

void PlexaAnimation::drawFrameAt(engine::Node* layer, int frameIndex, float x, float y, int flip) {
    const ChildList* rows = frameRows();
    if (!sprite_ || !rows || frameIndex < 0 || frameIndex >= rows->getRowCount()) return;
    sprite_->drawFrame(layer, rows->getValueAt(frameIndex, 0), x, y, flip);
}

int PlexaAnimation::render(engine::Node* layer) { return drawAnim(layer); }

int PlexaAnimation::drawAnim(engine::Node* layer) {
    if (!tick(true)) return state_;
    const int shown = frameToShow();
    const ChildList* rows = frameRows();
    if (shown < 0 || !rows || shown >= rows->getRowCount()) return state_;
    if (isHyperAnim()) {
        // The shift for the feet goes into local copies, because frameX_ and frameY_ are the
        // walk's own position and the next step goes on from them.
        float x = frameX_, y = frameY_;
        if (autoAlign_) {
            if (auto feet = getFeetCenterPoint()) {
                x -= static_cast<float>(feet->x);
                y += static_cast<float>(feet->y);
            } else {
                x -= static_cast<float>(getCurrentFrameWidth() / 2);
                y -= static_cast<float>(getCurrentFrameHeight());
            }
        }
        drawFrameAt(layer, shown, x, y, pathFlip_);
        return state_;
    }
    // An axis with a displacement moves its reference on each new frame instead of using the
    // frames' own offsets.
    const bool moves = newFrame_ && shown != 0;
    // Clearing the flag lets repeated draws of one frame move the reference only once. Frame 0
    // never moves it: with a displacement of 5, frames 0, 1 and 2 are drawn at 0, 5 and 10, and
    // the next loop's frame 0 stays at 10.
    newFrame_ = 0;
    float x = frameX_ + static_cast<float>(rows->getValueAt(shown, 1));
    float y = frameY_ - static_cast<float>(rows->getValueAt(shown, 2));
    if (displacementX_ != -1) {
        if (moves) frameX_ += static_cast<float>(displacementX_);
        x = frameX_;
    }
    if (displacementY_ != -1) {
        if (moves) frameY_ += static_cast<float>(displacementY_);
        y = frameY_;
    }
    drawFrameAt(layer, shown, x, y, flip_);
    return state_;
}

int PlexaAnimation::render(engine::Node* layer, float x, float y, int flip) { return drawAnim(layer, x, y, flip); }

int PlexaAnimation::drawAnim(engine::Node* layer, float x, float y, int flip) {
    // The caller supplies the position here, so the walk is not stepped and frameX_, frameY_ are
    // left alone.
    if (!tick(false)) return -1;
    const int shown = frameToShow();
    if (shown < 0) return -1;
    if (auto feet = getFeetCenterPoint()) {
        x -= static_cast<float>(feet->x);
        y += static_cast<float>(feet->y);
    }
    drawFrameAt(layer, shown, x, y, flip);
    return -1;
}

// ---- Path ----

int PlexaAnimation::search(const IntTable& rows, int frameId, int childIndex, int count) {
    // Rows are matched by frame id in column 0 and child index in column 1; the first match wins
    // and -1 means none.
    count = std::min(count, static_cast<int>(rows.size()));
    for (int i = 0; i < count; ++i) {
        const auto& row = rows[static_cast<size_t>(i)];
        if (row.size() >= 2 && row[0] == frameId && row[1] == childIndex) return i;
    }
    return -1;
}

void PlexaAnimation::setHyperAnim(PlexaSprite* sprite, int frameId, int childIndex) {
    setPlexaSprite(sprite);
    if (!decoder_) return;
    // pathTable_ is this object's own copy, so the y values rewritten below don't reach the
    // decoder, and a repeated call starts from the decoder's values again.
    pathTable_ = decoder_->getHyperAnimList();
    pathRow_ = search(pathTable_, frameId, childIndex, static_cast<int>(pathTable_.size()));
    // pointPresent answers false until this flag is set, so it has to come before the loop below.
    pathFlag_ = pathRow_ >= 0 ? 1 : 0;
    if (!pathFlag_) return;
    // The walk measures y upward from the frame's bottom.
    const int height = decoder_->getFrameHeight(frameId);
    // With a frame height of 80, a stored y of 60 becomes 20.
    auto& row = pathTable_[static_cast<size_t>(pathRow_)];
    for (int column = kFirstColumn; column <= kLastColumn; column += 2)
        if (pointPresent(column)) row[static_cast<size_t>(column + 1)] = height - row[static_cast<size_t>(column + 1)];
}

void PlexaAnimation::setAnimPath(const IntTable& rows) {
    pathTable_ = rows;
    // Only the first row is walked, and its y values are used as given, without the conversion
    // that setHyperAnim makes.
    pathRow_ = 0;
    pathFlag_ = !pathTable_.empty() && pathTable_[0].size() >= 10 ? 1 : 0;
}

bool PlexaAnimation::pointPresent(int column) const {
    if (!isHyperAnim() || column < kFirstColumn || column > kLastColumn) return false;
    // An x of -1 marks a point the path doesn't have.
    return pathTable_[static_cast<size_t>(pathRow_)][static_cast<size_t>(column)] != -1;
}

// Needs a path to be set, as it indexes the row unchecked. A flipped path runs to the left: with
// posX_ 140 and px 10 the point is at 130 instead of 150.
PointVal PlexaAnimation::pathPoint(int column) const {
    const auto& row = pathTable_[static_cast<size_t>(pathRow_)];
    const int px = row[static_cast<size_t>(column)], py = row[static_cast<size_t>(column + 1)];
    return PointVal(flip_ == 1 ? posX_ - px : posX_ + px, py + posY_);
}

// A path without its third point is a line; so is having no path at all.
bool PlexaAnimation::isLinePath() const { return !isHyperAnim() || !pointPresent(6); }

std::vector<PointVal> PlexaAnimation::getHyperAnimPath() const {
    std::vector<PointVal> out;
    for (int column = kFirstColumn; column <= kLastColumn; column += 2) {
        if (!pointPresent(column)) continue;
        const auto& row = pathTable_[static_cast<size_t>(pathRow_)];
        const int px = row[static_cast<size_t>(column)], py = row[static_cast<size_t>(column + 1)];
        // Here y is subtracted, while pathPoint adds it: with posY_ 200 and py 20 this gives 180
        // and pathPoint gives 220.
        out.emplace_back(flip_ == 1 ? posX_ - px : posX_ + px, posY_ - py);
    }
    return out;
}

int PlexaAnimation::previousColumn(int column) const {
    for (int i = 0; i < 4; ++i) {
        // Steps back with a wrap from the first column to the last and skips absent points: on a
        // line path, column 2 goes past 8 and 6 to 4.
        column = column <= kFirstColumn ? kLastColumn : column - 2;
        if (pointPresent(column)) return column;
    }
    return kFirstColumn;
}

// When two points coincide the lower column is answered; -1 means the position is not a point of
// the path.
int PlexaAnimation::columnOf(const PointVal& p) const {
    for (int column = kFirstColumn; column <= kLastColumn; column += 2)
        if (pointPresent(column) && pathPoint(column) == p) return column;
    return -1;
}

// The line starts at the present reference, so frameX_ and frameY_ must be set before this call.
// From (10, 30) to (30, 70) the slope is 2 and the intercept 10. destColumn_ is left to the
// callers.
void PlexaAnimation::aimAt(const PointVal& dest) {
    currentDest_ = dest;
    if (static_cast<float>(dest.x) == frameX_) {
        slope_ = intercept_ = kVertical;
    } else {
        slope_ = (dest.y - static_cast<double>(frameY_)) / (dest.x - static_cast<double>(frameX_));
        intercept_ = frameY_ - slope_ * frameX_;
    }
}

void PlexaAnimation::nextDestPoint() {
    if (!isHyperAnim()) return;
    // The first call puts the reference on the path's first point and heads for the second.
    if (!currentDest_) {
        destColumn_ = 4;
        const PointVal first = pathPoint(kFirstColumn);
        frameX_ = static_cast<float>(first.x);
        frameY_ = static_cast<float>(first.y);
        if (!pointPresent(destColumn_)) destColumn_ = kFirstColumn;
    } else {
        for (int i = 0; i < 4; ++i) {
            // Columns cycle 2, 4, 6, 8 and back to 2, skipping absent points, so on a line path
            // the walker goes to and fro between 4 and 2.
            destColumn_ = destColumn_ >= kLastColumn ? kFirstColumn : destColumn_ + 2;
            if (pointPresent(destColumn_)) break;
        }
    }
    // The override is not cleared on arrival, so the walker is aimed at it again and stays there
    // until resetDestination.
    if (overrideDest_) {
        const int column = columnOf(*overrideDest_);
        if (column >= 0) destColumn_ = column;
        aimAt(*overrideDest_);
    } else {
        aimAt(pathPoint(destColumn_));
    }
}

void PlexaAnimation::nextPoint() {
    if (!isHyperAnim()) return;
    if (!currentDest_) {
        nextDestPoint();
        setDirection();
        return;
    }
    const float dx = static_cast<float>(currentDest_->x), dy = static_cast<float>(currentDest_->y);
    const float step = static_cast<float>(step_);
    // Exact comparison works because the steps below are clamped to the destination and the other
    // axis is set to it as well.
    if (frameX_ == dx && frameY_ == dy) {
        destinationReached_ = true;
        // Reaching the nearest point ends this call without a new destination; the next call moves
        // on.
        if (nearestPoint_ && *nearestPoint_ == *currentDest_) {
            nearestPoint_.reset();
            nearestPointReached_ = true;
        } else {
            nextDestPoint();
        }
    } else if (std::fabs(frameX_ - dx) >= std::fabs(frameY_ - dy)) {
        // The axis with the longer way to go moves by step_ and the other follows the line, so
        // neither moves by more than about a step. From (0, 0) to (100, 50) with step 4, x becomes
        // 4 and y 2.
        frameX_ = frameX_ < dx ? std::min(frameX_ + step, dx) : std::max(frameX_ - step, dx);
        if (frameY_ != dy && slope_ != kVertical) frameY_ = static_cast<float>(slope_ * frameX_ + intercept_);
        // Rounding in the line equation could leave the other axis slightly off, and the arrival
        // test would then fail.
        if (frameX_ == dx) frameY_ = dy;
    } else {
        frameY_ = frameY_ < dy ? std::min(frameY_ + step, dy) : std::max(frameY_ - step, dy);
        if (frameX_ != dx && slope_ != kVertical && slope_ != 0) frameX_ = static_cast<float>((frameY_ - intercept_) / slope_);
        if (frameY_ == dy) frameX_ = dx;
    }
    // One unit of tolerance on both axes, because the walk's positions are fractional while the
    // point is whole.
    if (nearestPoint_ && std::fabs(frameX_ - static_cast<float>(nearestPoint_->x)) <= 1 &&
        std::fabs(frameY_ - static_cast<float>(nearestPoint_->y)) <= 1) {
        nearestPoint_.reset();
        nearestPointReached_ = true;
    }
    if (currentDest_) setDirection();
}

void PlexaAnimation::setDirection() {
    if (!currentDest_) return;
    const float x = frameX_, y = frameY_;
    const float dx = static_cast<float>(currentDest_->x), dy = static_cast<float>(currentDest_->y);
    int direction = direction_;
    // In the walk's coordinates y grows upward, so a smaller destination y means down. A purely
    // horizontal or vertical move matches no case and keeps the old direction.
    if (x < dx && y > dy) direction = kRightDown;
    else if (x > dx && y < dy) direction = kLeftUp;
    else if (x < dx && y < dy) direction = kRightUp;
    else if (x > dx && y > dy) direction = kLeftDown;
    // Without this return, prepareAnim would rewind the anim to its start on each step of the
    // walk.
    if (direction == direction_ || direction == kNone) return;
    direction_ = direction;
    int anim = directionAnims_[direction];
    pathFlip_ = 0;
    if (anim == -1) {
        // The horizontally opposite anim of the same vertical sense, mirrored.
        static constexpr int kOpposite[4] = {kLeftDown, kLeftUp, kRightUp, kRightDown};
        anim = directionAnims_[kOpposite[direction]];
        pathFlip_ = 1;
    }
    // If the mirrored anim is missing too, this is -1 and tick reports nothing to draw.
    animId_ = anim;
    prepareAnim();
}

// The target is not kept in overrideDest_, so after arrival nextDestPoint goes on from
// destColumn_.
void PlexaAnimation::overrideDestination(int x, int y) { aimAt(PointVal(x, y)); }

void PlexaAnimation::resetDestination() {
    overrideDest_.reset();
    nextDestPoint();
}

void PlexaAnimation::setDestination(int x, int y) {
    if (!isHyperAnim()) return;
    const PointVal target(x, y);
    if (isLinePath()) {
        destColumn_ = target == pathPoint(kFirstColumn) ? kFirstColumn : 4;
        // On a line the walker can turn straight to the target from wherever it is, even if the
        // target is not an end.
        aimAt(target);
    } else if (const int column = columnOf(target); column >= 0) {
        destColumn_ = column;
        aimAt(target);
    } else {
        const PointVal previous = pathPoint(previousColumn(destColumn_));
        // Passing the target as both ends asks whether it is an end of the segment being walked.
        if (currentDest_ && checkIntersection(previous, *currentDest_, target, target)) {
            destColumn_ = 10;  // the next advance wraps to the first point
            aimAt(target);
        } else {
            // Other targets are not aimed at directly: the walker first finishes at a point of the
            // path, and nextDestPoint then aims at overrideDest_.
            validateCurrentDest();
        }
    }
    overrideDest_ = target;
    setDirection();
}

void PlexaAnimation::validateCurrentDest() {
    if (!isHyperAnim()) return;
    // Keep the destination only when it is a point of the path; else head for the previous one.
    if (currentDest_ && columnOf(*currentDest_) >= 0) {
        // Aiming again at the same point recomputes the line from the present reference.
        aimAt(*currentDest_);
        return;
    }
    destColumn_ = previousColumn(destColumn_);
    aimAt(pathPoint(destColumn_));
}

void PlexaAnimation::setNearestPoint(const PointVal& target, const PointVal& first, const PointVal& second) {
    nearestPoint_ = target;
    nearestPointReached_ = false;
    // Before the walk has a destination only the target is stored.
    if (!isHyperAnim() || !currentDest_) return;
    const int previousCol = previousColumn(destColumn_);
    const PointVal previous = pathPoint(previousCol);
    const PointVal current = *currentDest_;
    const int refX = static_cast<int>(frameX_), refY = static_cast<int>(frameY_);
    const bool walkedSegment = (first == previous && second == current) || (first == current && second == previous);
    if (walkedSegment) {
        // The target lies behind when the reference is nearer to the destination than the target
        // is. Walking from 0 to 100, at 80 with a target at 30, 20 is less than 70, so the walker
        // turns back.
        if (getDistance(refX, refY, current.x, current.y) < getDistance(target.x, target.y, current.x, current.y)) {
            destColumn_ = previousCol;
            aimAt(previous);
        }
    } else if (auto shared = checkIntersection(previous, current, first, second)) {
        // Adjoining segments share an end, so the walker heads there first.
        aimAt(*shared);
    } else {
        aimAt(getNearestJunction(first, second, target));
    }
    // Keeps the column in step with the new destination, so the cycle in nextDestPoint continues
    // from the right point.
    if (const int column = columnOf(*currentDest_); column >= 0) destColumn_ = column;
    setDirection();
}

PointVal PlexaAnimation::getNearestJunction(const PointVal& first, const PointVal& second, const PointVal& target) const {
    const int refX = static_cast<int>(frameX_), refY = static_cast<int>(frameY_);
    const PointVal previous = isHyperAnim() ? pathPoint(previousColumn(destColumn_)) : PointVal(refX, refY);
    // Without a destination the reference takes its place and that leg counts as 0.
    const PointVal current = currentDest_.value_or(PointVal(refX, refY));
    const int back = getDistance(refX, refY, previous.x, previous.y) + getDistance(previous.x, previous.y, second.x, second.y) +
                     getDistance(second.x, second.y, target.x, target.y);
    const int ahead = getDistance(refX, refY, current.x, current.y) + getDistance(current.x, current.y, first.x, first.y) +
                      getDistance(first.x, first.y, target.x, target.y);
    return back < ahead ? first : second;
}

// Only equal end points count; segments that cross between their ends answer nullopt.
std::optional<PointVal> PlexaAnimation::checkIntersection(const PointVal& a1, const PointVal& a2, const PointVal& b1,
                                                          const PointVal& b2) const {
    if (a1 == b1 || a1 == b2) return a1;
    if (a2 == b1 || a2 == b2) return a2;
    return std::nullopt;
}

int PlexaAnimation::getDistance(int x1, int y1, int x2, int y2) {
    // Doubles keep the squares from overflowing int. The result is cut to a whole number: (0, 0)
    // to (2, 2) answers 2.
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}
