/*
 * Keeps a tree of reference-counted nodes and carries enter, exit, cleanup and drawing from each
 * parent to its children. A parent holds a reference to each child, while the child has only a
 * plain pointer back. Changes of z order just mark the list dirty, and visit sorts it before
 * drawing. Actions and timers live in the director's managers with the node as their target; those
 * started while the node is not running begin paused and are resumed by onEnter.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/render/Renderer.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {

// Shared by all nodes and raised by each addChild and reorderChild, so that among siblings of
// equal z order the latest is drawn last, on top.
unsigned long gNextArrival = 1;

// A retained copy of a child list, so that a callback that changes the tree cannot pull a child
// out from under the loop that is calling it.
class ChildSnapshot {
public:
    // Children added while a loop runs are not in the copy. The loops that check parent_ also skip
    // those removed in the meantime.
    explicit ChildSnapshot(const std::vector<Node*>& children) : nodes_(children) {
        for (Node* n : nodes_) n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : nodes_) n->release();
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return nodes_; }

private:
    std::vector<Node*> nodes_;
};

}  // namespace

Node* Node::create() {
    auto* n = new Node();
    n->init();
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // A child that someone else retains can outlive this node, so its back pointer must be
        // cleared. No exit or cleanup callbacks are sent from here.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    safeRelease(userObject_);
}

void Node::setUserObject(Ref* object) { assignRetained(userObject_, object); }

// The null tests are needed here because the child's fields are read before the three-argument
// form can refuse a null child.
void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    // A node has one parent; adding it twice, or to itself, is a caller's mistake we refuse.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    children_.push_back(child);
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = gNextArrival++;
    child->parent_ = this;
    reorderDirty_ = true;
    // The child is fully linked before its callbacks run, so they can use its parent. Under a
    // parent that is not running, nothing is sent now; the child enters when the parent does.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its own exit callbacks, then drop our reference.
    child->retain();
    // The exit callbacks and cleanup run while the child is still linked to its parent.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The search comes after the callbacks because they may have changed the list. If they already
    // removed this child, the parent's reference is not given up a second time.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        // The parent's reference goes to the pool: a node removed from inside its own handler
        // (or its parent's) keeps its memory until the frame ends.
        child->autorelease();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        // An earlier child's exit callback may have removed this one already.
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A fresh arrival number moves the child above siblings of the same z order, even when its own
    // z order does not change. setZOrder keeps the old number.
    child->orderOfArrival_ = gNextArrival++;
    reorderDirty_ = true;
}

void Node::setZOrder(int z) {
    if (zOrder_ == z) return;
    zOrder_ = z;
    if (parent_) parent_->reorderDirty_ = true;
}

Node* Node::getChildByTag(int tag) const {
    // kInvalidTag matches nothing, even if a child carries it. When several children share a tag,
    // the first in the list is returned, and sorting can change which one that is.
    if (tag == kInvalidTag) return nullptr;
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // Lower z order comes first, then earlier arrival: children with (z, arrival) of (0, 5), (0,
    // 7) and (-1, 9) end up as 9, 5, 7.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    reorderDirty_ = false;
}

void Node::setPosition(const Point& p) { position_ = p; }
void Node::setAnchorPoint(const Point& a) { anchorPoint_ = a; }
void Node::setContentSize(const Size& s) { contentSize_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }

Point Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) on a 200 by 100 node gives (100,
    // 50).
    return Point(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

uint8_t Node::getDisplayedOpacity() const {
    // The walk goes up through parents and stops at the first one that does not cascade. The
    // integer division rounds down: 128 under a parent displayed at 128 gives 16384 / 255 = 64,
    // and a parent at 255 changes nothing.
    if (parent_ && parent_->cascadeOpacity_) {
        return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    }
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) {
        Color3B p = parent_->getDisplayedColor();
        // Each channel is scaled on its own: red 200 under a parent red of 128 gives 25600 / 255 =
        // 100.
        return Color3B(static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                       static_cast<uint8_t>(color_.b * p.b / 255));
    }
    return color_;
}

AffineTransform Node::nodeToParentTransform() const {
    Point ap = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    if (ignoreAnchor_) {
        x += ap.x;
        y += ap.y;
    }
    // Scale and rotate around the anchor, then put the anchor at (x, y).
    float radians = -rotation_ * static_cast<float>(M_PI) / 180.0f;
    float c = 1, s = 0;
    // Without rotation the exact values 1 and 0 are kept and the trigonometry is skipped. The
    // angle was negated above, so 90 degrees gives c = 0 and s = -1, and the x axis points down:
    // positive angles turn clockwise.
    if (rotation_ != 0) {
        c = std::cos(radians);
        s = std::sin(radians);
    }
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // Subtracting the transformed anchor makes it land on (x, y). A 100 by 100 node at (200, 200),
    // centre-anchored and scaled by 2, gets tx = 200 - 2 * 50 = 100 and so spans 100 to 300.
    t.tx = x - (t.a * ap.x + t.c * ap.y);
    t.ty = y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent goes on the left of the product, so the node's own transform is applied to a
    // point first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }

Point Node::convertToNodeSpaceAR(const Point& world) const {
    // Measured from the anchor instead of the content corner: a world point on the anchor gives
    // (0, 0).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::visit(Renderer& r) {
    // Returning here hides the whole subtree as well, since the children are visited only from
    // below.
    if (!visible_) return;
    r.pushMatrix();
    r.concat(nodeToParentTransform());
    sortAllChildren();
    size_t i = 0;
    // Relies on the sort just done: children with negative z order are drawn beneath this node's
    // own drawing, the rest over it. The loops walk the live list, so drawing code that adds or
    // removes children would shift the ones still to come.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(r);
    draw(r);
    for (; i < children_.size(); ++i) children_[i]->visit(r);
    r.popMatrix();
}

void Node::draw(Renderer&) {}

void Node::visit() {
    if (Renderer* r = Renderer::current()) visit(*r);
}

void Node::onEnter() {
    // Set before the children are called, so a child that a callback adds to this node is entered
    // by addChild. It is missing from the snapshot if added during the loop, and so is not entered
    // twice.
    running_ = true;
    resumeSchedulerAndActions();
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Leaving the tree does not pause: a node taken off without cleanup finishes what it runs (its
    // end callbacks included) and the managers let go of it when its actions and timers end.
    running_ = false;
    // running_ is cleared first, so a child added to this node by an exit callback is not entered.
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this) child->onExit();
    }
}

void Node::cleanup() {
    // Drops the work of this node and its whole subtree for good, unlike a pause, so a node added
    // again later starts without its old actions and timers.
    stopAllActions();
    unscheduleAllSelectors();
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) child->cleanup();
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}

namespace {
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
Scheduler* timers() { return Director::getInstance()->getScheduler(); }
}  // namespace

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument starts the action paused when the node is outside the scene.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }

unsigned int Node::numberOfRunningActions() const {
    return static_cast<unsigned int>(actions()->numberOfRunningActionsInTarget(this));
}

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::kRepeatForever, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    if (!selector) return;
    timers()->schedule(selector, this, interval, repeat, delay, !running_);
}

// A repeat count of 0 asks for no runs beyond the first, which comes after the delay.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) {
    if (selector) timers()->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const { return timers()->isScheduled(selector, this); }

void Node::schedule(ScheduleCallback callback, const std::string& key, float interval) {
    if (!callback) return;
    // The key together with this node identifies the timer, so unschedule needs the same key.
    timers()->schedule(std::move(callback), this, key, interval, !running_);
}

void Node::unschedule(const std::string& key) { timers()->unschedule(key, this); }

void Node::unscheduleAllSelectors() { timers()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls the virtual update, so a subclass's override is what runs. It holds this as
    // a plain pointer and does not keep the node alive.
    timers()->scheduleUpdate(this, priority, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() { timers()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    // Affects this node alone; children keep running unless they are paused themselves.
    timers()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    timers()->resumeTarget(this);
    actions()->resumeTarget(this);
}

}  // namespace engine
