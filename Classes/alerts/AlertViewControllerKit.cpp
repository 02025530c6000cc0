// The layout kit every dialog builds with: panels from layout frames, slot positions, labels,
// buttons, number pictures, the download spinner and the city switch's characters.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "alerts/AlertViewController.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "layout/PlexaCustomSprite.h"
#include "layout/PlexaSprite.h"
#include "layout/SpriteDecoder.h"
#include "shell/Utility.h"

using engine::Point;
using engine::Size;

namespace {

// Shared by every dialog, as it sits outside the class: each tick of startLoadingTextAnimation
// adds one, and only resetLoadingTextCounter takes it back to 0. Without a reset, the next dialog
// goes on from wherever the last one stopped in the cycle.
int s_loadingTextCounter = 0;

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

// Frames named by a "%d" format over first..last.
std::vector<engine::SpriteFrame*> namedFrames(const char* format, int first, int last) {
    // Frames come back in rising number order. A name the cache does not know is skipped, so the
    // list can be shorter than last - first + 1, or empty. The sheet must already be in the cache,
    // as nothing is loaded here.
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = first; i <= last; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) frames.push_back(frame);
    }
    return frames;
}

void runFrameLoop(engine::Sprite* sprite, const std::vector<engine::SpriteFrame*>& frames, float delay) {
    // With no frames the sprite simply keeps the picture it was created with. Otherwise the loop
    // has no end of its own and runs until the sprite's actions are stopped.
    if (frames.empty()) return;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

// Moves the label so that its bottom-left corner lies on whole device pixels, and keeps its
// texture unfiltered, for sharp small text.
void alignToPixels(engine::Label* label, Point centre) {
    label->setPosition(centre);
    const float factor = engine::Director::getInstance()->getContentScaleFactor();
    const Size size = label->getContentSize();
    // The corner is what gets rounded, not the centre, because a label of odd size has its centre
    // between pixels even when its edges are sharp. The anchor point converts one into the other.
    const Point corner(centre.x - label->getAnchorPoint().x * size.width,
                       centre.y - label->getAnchorPoint().y * size.height);
    // Rounding happens in device pixels and is then taken back to points. With a factor of 2, a
    // corner at 10.3 becomes 20.6, rounds to 21 and returns as 10.5, so the label moves 0.2 to the
    // right.
    const Point snapped(std::round(corner.x * factor) / factor, std::round(corner.y * factor) / factor);
    label->setPosition(Point(centre.x + snapped.x - corner.x, centre.y + snapped.y - corner.y));
    if (engine::Texture2D* texture = label->getTexture()) texture->setAliasTexParameters();
}

}  // namespace

int AlertViewController::getLoadingTextCounter() { return s_loadingTextCounter; }
void AlertViewController::resetLoadingTextCounter() { s_loadingTextCounter = 0; }

// ---- panels

PlexaCustomSprite* AlertViewController::createAlertBG(const std::string& file, int frame, bool deviceScale,
                                                      bool noScale) {
    // Unless noScale is set, the scale comes first: deviceScale takes the stretch table of
    // scaleAccordingToDevice, otherwise windows 1024 and 1280 wide stay at 1 and the rest use
    // panelScale. With noScale set, deviceScale has no effect.
    PlexaCustomSprite* panel = PlexaCustomSprite::create();
    if (!noScale) {
        const float width = windowWidth();
        if (deviceScale)
            scaleAccordingToDevice(panel);
        else
            panel->setScale(width == 1024 || width == 1280 ? 1.0f : panelScale);
    }
    panel->createSpriteForFileName(file, frame);
    addChild(panel);
    // Half the content size is subtracted because the position is that of the panel's corner. The
    // size is read here, so this has to stay after createSpriteForFileName.
    panel->setPosition(Point(getContentSize().width / 2 - panel->getContentSize().width / 2,
                             getContentSize().height / 2 - panel->getContentSize().height / 2));
    panel->renderFrame(frame);
    return panel;
}

PlexaCustomSprite* AlertViewController::createAlertBGForQuest(const std::string& file, int frame,
                                                              bool deviceScale, bool noScale) {
    // Same steps as createAlertBG, except that panelScale applies at every width here: 1024 and
    // 1280 get no exception. A change to the scaling of one does not reach the other.
    PlexaCustomSprite* panel = PlexaCustomSprite::create();
    if (!noScale) {
        if (deviceScale)
            scaleAccordingToDevice(panel);
        else
            panel->setScale(panelScale);
    }
    panel->createSpriteForFileName(file, frame);
    addChild(panel);
    panel->setPosition(Point(getContentSize().width / 2 - panel->getContentSize().width / 2,
                             getContentSize().height / 2 - panel->getContentSize().height / 2));
    panel->renderFrame(frame);
    return panel;
}

void AlertViewController::scaleAccordingToDevice(engine::Node* node, bool) {
    if (!node) return;
    // The table is keyed on exact widths and, apart from 480, stretches the two axes differently:
    // at 800 a node is drawn at 0.84 of its width but 0.75 of its height. The unnamed flag has no
    // influence.
    const float width = windowWidth();
    float x = 0, y = 0;
    if (width == 480) {
        x = y = panelScaleCopy;
    } else if (width == 800) {
        x = 0.84f, y = 0.75f;
    } else if (width == 854) {
        x = 0.88f, y = 0.75f;
    } else if (width == 960) {
        x = 1.0f, y = 0.845f;
    } else if (width == 1024) {
        x = 1.0667f, y = 0.907f;
    } else if (width == 1280) {
        x = 1.335f, y = 1.25f;
    } else {
        // A width outside the table leaves before the setters, so the node keeps the scale it had.
        // Falling through would set both scales to 0 and make it vanish.
        return;
    }
    node->setScaleX(x);
    node->setScaleY(y);
}

PlexaCustomSprite* AlertViewController::createSprite(const std::string& file, int frame) {
    PlexaCustomSprite* node = PlexaCustomSprite::create();
    // Without a scroll layer the node is returned with no parent, and the caller has to add it
    // somewhere. The centring below uses the dialog's own size in both cases, not the scroll
    // layer's.
    if (clippingScrollLayer) clippingScrollLayer->addChild(node);
    node->createSpriteForFileName(file, frame);
    node->setPosition(Point(getContentSize().width / 2 - node->getContentSize().width / 2,
                            getContentSize().height / 2 - node->getContentSize().height / 2));
    node->renderFrame(frame);
    return node;
}

PlexaCustomSprite* AlertViewController::getPlexaCustomSprite(const std::string& file, int frame) {
    // The bare variant: no parent, no position and no scale, all of which are left to the caller.
    PlexaCustomSprite* node = PlexaCustomSprite::create();
    node->createSpriteForFileName(file, frame);
    node->renderFrame(frame);
    return node;
}

// ---- slots

std::optional<RectVal> AlertViewController::slotRect(engine::Node* panel, int id, int frame) {
    // Every way of not finding a slot ends in the same empty result: a null panel, a node of
    // another class, a panel without its sprite or decoder, or a frame without that id. Callers
    // must test it before use. The rectangle counts y downwards from the panel's top, which is why
    // they subtract it from the height.
    auto* layout = dynamic_cast<PlexaCustomSprite*>(panel);
    SpriteDecoder* decoder = layout && layout->plexaSprite ? layout->plexaSprite->getDecoder() : nullptr;
    std::optional<RectVal> slot = decoder ? decoder->getFrameModule(id, frame) : std::nullopt;
    if (!slot) engine::log("AlertViewController: no slot %d in frame %d", id, frame);
    return slot;
}

Point AlertViewController::getCenterPosition(engine::Node*, float x, float y, const Size& size) {
    // Here y is the box's top edge in coordinates that grow upwards, so the centre lies below it.
    // A 100 by 40 box with its top left at (10, 200) gives (60, 180).
    return Point(x + size.width / 2, y - size.height / 2);
}

Point AlertViewController::getCenterPositionForPlexaSp(engine::Node* node, int id, int frame) {
    std::optional<RectVal> slot = slotRect(node, id, frame);
    // A missing slot yields a default Point, which a caller cannot tell from a real position,
    // though slotRect has logged it. A slot that was found also proves that node is not null, so
    // its height is read only after this test.
    if (!slot) return Point();
    const float height = node->getContentSize().height;
    // Turns the slot's downward y into the node's upward y. In a panel 300 high, a slot at (10,
    // 20) of 100 by 40 has its centre at (60, 260).
    return Point(slot->x + slot->width / 2.0f, height - slot->y - slot->height / 2.0f);
}

Point AlertViewController::getCenterPositionForLDcompatibleFrames(engine::Node*, float x, float y,
                                                                  const Size& size) {
    // Expects half the box as its size, so adding it whole reaches the centre. For a 100 by 40
    // slot the caller passes 50 by 20; passing the full size would land on the opposite corner.
    return Point(x + size.width, y - size.height);
}

// ---- labels

engine::Label* AlertViewController::createLabel(const std::string& text, const std::string& font, int size,
                                                const Size& box, const engine::Color3B& colour,
                                                engine::TextHAlignment alignment) {
    // The label is made at the size Utility::sizelabel returns for this text, font and box, so the
    // requested size need not be the one that appears on screen.
    const int fitted = Utility::sizelabel(size, font.c_str(), text.c_str(), box);
    engine::Label* label = engine::Label::create(text, font, static_cast<float>(fitted), box, alignment);
    label->setColor(colour);
    // showLabel positions the label by the centre of its slot, which only works with the anchor in
    // the middle.
    label->setAnchorPoint(Point(0.5f, 0.5f));
    return label;
}

engine::Label* AlertViewController::createLabel(const std::string& text, const std::string& font, int size,
                                                const Size& box, const engine::Color3B& colour) {
    // Shorthand for centred text; the size still goes through the fitting of the full overload.
    return createLabel(text, font, size, box, colour, engine::TextHAlignment::Center);
}

engine::Label* AlertViewController::createLabel(const std::string& text, int size, const std::string& font,
                                                const Size& box) {
    // Not equivalent to the overloads above, despite the name: size and font change places, the
    // size is used as given, and neither colour nor anchor is set.
    return engine::Label::create(text, font, static_cast<float>(size), box, engine::TextHAlignment::Center);
}

engine::Label* AlertViewController::createLabelForQuestDescription(const std::string& text,
                                                                   const std::string& font, int size,
                                                                   const Size& box,
                                                                   const engine::Color3B& colour,
                                                                   engine::TextHAlignment alignment) {
    // Differs from createLabel in taking the font size literally, without Utility::sizelabel. That
    // lets callers pass an empty Size() when there is no box to fit.
    engine::Label* label = engine::Label::create(text, font, static_cast<float>(size), box, alignment);
    label->setColor(colour);
    label->setAnchorPoint(Point(0.5f, 0.5f));
    return label;
}

engine::Label* AlertViewController::showLabel(const std::string& text, engine::Node* node,
                                              const engine::Color3B& colour, const RectVal& slot,
                                              engine::TextHAlignment alignment, const std::string& font,
                                              int size) {
    // The slot's y runs down from the top and node coordinates run up from the bottom. In a node
    // 300 high, a slot with y 20 has its top edge at 280.
    const float top = node->getContentSize().height - slot.y;
    const Size box(static_cast<float>(slot.width), static_cast<float>(slot.height));
    const Point centre = getCenterPosition(node, static_cast<float>(slot.x), top, box);
    engine::Label* label = createLabel(text, font, size, box, colour, alignment);
    node->addChild(label, kLabelZOrder);
    // Comes last because the snapping needs the label's final content size, which depends on the
    // fitted font.
    alignToPixels(label, centre);
    return label;
}

engine::Label* AlertViewController::showLabelForQuestDescription(const std::string& text, engine::Node* node,
                                                                 const engine::Color3B& colour,
                                                                 const RectVal& slot,
                                                                 engine::TextHAlignment alignment,
                                                                 const std::string& font, int size, bool) {
    const float top = node->getContentSize().height - slot.y;
    // Half the slot serves twice: as the offset from its corner to its centre, and as the label's
    // layout box. Text therefore wraps at half the slot's width, and a caller that wants more room
    // has to pass a larger slot, as showUnlockAlertForQuest does for the item's name.
    const Size half(slot.width / 2.0f, slot.height / 2.0f);
    const Point centre = getCenterPositionForLDcompatibleFrames(node, static_cast<float>(slot.x), top, half);
    engine::Label* label = createLabelForQuestDescription(text, font, size, half, colour, alignment);
    // The text keeps its size on screen whatever the panel's scale at this moment.
    if (node->getScale() != 1.0f && node->getScale() != 0.0f) label->setScale(1.0f / node->getScale());
    node->addChild(label, kLabelZOrder);
    alignToPixels(label, centre);
    return label;
}

int AlertViewController::labelSizeOnPlexaSp(int id, float width) {
    // Starting sizes by exact window width: 10 at 480, 18 at 800 and 854, 20 at any other.
    // createLabel may still change them through its fitting.
    int size = 20;
    if (width == 480)
        size = 10;
    else if (width == 800 || width == 854)
        size = 18;
    // This slot takes smaller text: 4 less in general but only 2 less at 480. The results are 8 at
    // 480, 14 at 800 and 16 at 960.
    if (id == -26) size = size - 4 + (width == 480 ? 2 : 0);
    return size;
}

engine::Label* AlertViewController::createLabelOnPlexaSp(engine::Node* node, int id, int frame,
                                                         const std::string& text,
                                                         const engine::Color3B& colour,
                                                         engine::TextHAlignment alignment,
                                                         const std::string& font) {
    std::optional<RectVal> slot = slotRect(node, id, frame);
    // The only path that returns null, so callers have to check the result before touching the
    // label.
    if (!slot) return nullptr;
    return showLabel(text, node, colour, *slot, alignment, font, labelSizeOnPlexaSp(id, windowWidth()));
}

Size AlertViewController::getLabelSize(int size, const std::string& text, const std::string& font,
                                       const Size& box) {
    return Utility::getLabelSize(size, font.c_str(), text.c_str(), box);
}

engine::Label* AlertViewController::createTextLabel(const std::string& text, const Size& box) {
    // Fixed at 12 points with no fitting, and not added to any node.
    engine::Label* label =
        engine::Label::create(text, "AboutUs/CooperBlackStd.ttf", 12, box, engine::TextHAlignment::Center);
    label->setColor(engine::Color3B(241, 243, 86));
    return label;
}

engine::Node* AlertViewController::createStroke(engine::Label* label, float width,
                                                const engine::Color3B& colour) {
    if (!label) return nullptr;
    const Size size = label->getContentSize();
    // The texture gets a margin of the stroke width on all four sides. A 100 by 20 label with
    // width 2 needs 104 by 24; fractions are cut off by the conversion to int.
    engine::RenderTexture* outline = engine::RenderTexture::create(static_cast<int>(size.width + width * 2),
                                                                   static_cast<int>(size.height + width * 2));
    if (!outline) return nullptr;
    const Point position = label->getPosition();
    const engine::Color3B original = label->getColor();
    // Where the label's anchor must stand inside the texture for its text to sit exactly within
    // the margin. For that 100 by 20 label with a centred anchor this is (52, 12).
    const Point origin(size.width * label->getAnchorPoint().x + width,
                       size.height * label->getAnchorPoint().y + width);
    // The label itself is the brush: it is recoloured and moved about, so its position and colour
    // had to be saved above and are put back after end().
    label->setColor(colour);
    outline->begin();
    // Twelve copies, 30 degrees apart, on a circle whose radius is the stroke width. The first is
    // shifted straight up by width, the fourth straight right; together they thicken the letters
    // in every direction.
    for (int i = 0; i < 360; i += 30) {
        const float radians = static_cast<float>(i) * 3.14159265f / 180.0f;
        label->setPosition(Point(origin.x + std::sin(radians) * width, origin.y + std::cos(radians) * width));
        label->visit();
    }
    outline->end();
    label->setPosition(position);
    label->setColor(original);
    // The outline takes the label's place but has no parent. The caller adds it, beneath the label
    // if the text is to stay readable on top.
    outline->setPosition(position);
    return outline;
}

// ---- buttons, pictures, numbers

engine::MenuItemImage* AlertViewController::createMenuItem(const std::string& normalFile,
                                                           const std::string& selectedFile,
                                                           engine::Ref* target,
                                                           engine::SEL_MenuHandler selector) {
    return engine::MenuItemImage::create(normalFile, selectedFile, target, selector);
}

engine::Sprite* AlertViewController::createMenuSprites(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    // Half size is built in, so a caller that sets its own scale replaces this one and does not
    // multiply it.
    sprite->setScale(0.5f);
    return sprite;
}

int AlertViewController::getNumberOfDigitsInNumber(int n) {
    // Zero counts as having no digits, which matches showNumberView drawing nothing for it.
    if (n == 0) return 0;
    // The minus sign takes a place of its own: -45 gives 3.
    int digits = n < 0 ? 1 : 0;
    // Widened before the absolute value is taken, because the magnitude of the lowest int does not
    // fit in an int.
    long long value = std::llabs(static_cast<long long>(n));
    while (value > 0) {
        ++digits;
        value /= 10;
    }
    return digits;
}

void AlertViewController::showNumberView(int number, Point point) {
    // Zero and negative numbers draw nothing, so callers may find no new children on the layer
    // afterwards.
    if (number < 1) return;
    const int digits = getNumberOfDigitsInNumber(number);
    const float s = windowWidth() / 960.0f;
    // Decides how far apart the digits stand: a whole digit width for 40 to 49, 100 to 109 and
    // multiples of ten, 0.8 of it for other numbers. So 45 and 70 are set wide and 57 is set
    // tight.
    const bool fullStep = digits > 1 && ((number >= 40 && number <= 49) || (number >= 100 && number <= 109) ||
                                         number % 10 == 0);
    const float step = fullStep ? s : s * 0.8f;
    int offset = 0;
    // Works from the last digit to the first, moving left each time. For 57 the 7 stands at
    // point.x and the 5 is placed to its left, so point marks the right end of the number and not
    // its start.
    for (int value = number; value > 0; value /= 10) {
        const std::string file = "Numbers/" + std::to_string(value % 10) + ".png";
        engine::Sprite* digit = engine::Sprite::create(file);
        digit->setScale(s);
        addChild(digit);
        // Has to follow the sprite's creation, which needs the texture. A number such as 55 finds
        // nothing left in the cache under this name the second time.
        engine::TextureCache::getInstance()->removeTextureForKey(file);
        const float width = digit->getContentSize().width;
        // A single digit ignores point.x and is centred on the layer. Three digits are pushed
        // right by half a digit; other lengths stand on point.x as given.
        if (digits == 1)
            digit->setPosition(Point(getContentSize().width / 2, point.y));
        else if (digits == 3)
            digit->setPosition(Point(point.x - offset + width / 2, point.y));
        else
            digit->setPosition(Point(point.x - offset, point.y));
        // The sum is cut to a whole number at each digit. With step 0.8 and a digit 51 wide, the
        // offset goes 0, 40, 80 and not 40.8, 81.6.
        offset = static_cast<int>(offset + step * width);
    }
}

void AlertViewController::showLevelNumber(int level) {
    const float s = windowWidth() / 960.0f;
    const int digits = getNumberOfDigitsInNumber(level);
    // A copy, not a reference: showNumberView returns nothing, so its digits are recognised
    // afterwards as the children missing from this list.
    const std::vector<engine::Node*> before = getChildren();
    // The number grows leftwards from its point, so the start moves 10 points right per digit to
    // keep it near the middle. On a layer 960 wide, level 12 starts at 480 + 20 + 20 = 520.
    showNumberView(level,
                   Point(getContentSize().width / 2 + s * 20 + digits * 10, getContentSize().height * 0.63f));
    // The reward row steps 45 and 100 points whatever the width, so on narrow windows its first
    // box (three rewards: centred 90 points left of 0.71 of the width) reaches under the number.
    // The number then steps left until it ends a few points before that box.
    engine::Sprite* box = engine::Sprite::create("Numbers/rewardBox.png");
    // The box is created only to measure its width and is not added to the layer.
    engine::TextureCache::getInstance()->removeTextureForKey("Numbers/rewardBox.png");
    // The x the number must not pass. At width 480 with a box 100 wide: 340.8 - 90 - 25 - 3 =
    // 222.8.
    const float firstBox = 0.71f * getContentSize().width - 90 - box->getContentSize().width * s / 2 - 6 * s;
    std::vector<engine::Node*> number;
    for (engine::Node* child : getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end()) number.push_back(child);
    float right = 0;
    for (engine::Node* digit : number) right = std::max(right, digit->getBoundingBox().getMaxX());
    if (right <= firstBox) return;
    // All digits move by the same overlap, so their spacing survives. Shifting only the last one
    // would push it into its neighbour.
    for (engine::Node* digit : number)
        digit->setPosition(Point(digit->getPosition().x - (right - firstBox), digit->getPosition().y));
}

engine::Sprite* AlertViewController::showActivityIndicator(engine::Node* node, Point point) {
    // The sheet must be registered before the first frame is looked up by name below.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Alerts/ActivityIndicator.plist",
                                                                     "Alerts/ActivityIndicator.png");
    engine::Sprite* spinner = engine::Sprite::createWithSpriteFrameName("ActivityIndicator_1.png");
    // An empty sprite stands in if the frame is missing, so the result can be used without a null
    // check.
    if (!spinner) spinner = engine::Sprite::create();
    const Size size = spinner->getContentSize();
    // The caller's point is the spinner's lower left corner, hence the half size added on both
    // axes.
    spinner->setPosition(Point(point.x + size.width / 2, point.y + size.height / 2));
    if (node) node->addChild(spinner, 2600);
    // Frame 1 is shown only until the loop starts. Frames 2 to 12 are eleven pictures at 0.054545
    // seconds, so one turn takes about 0.6 seconds.
    runFrameLoop(spinner, namedFrames("ActivityIndicator_%d.png", 2, 12), 0.054545f);
    return spinner;
}

void AlertViewController::startLoadingTextAnimation(float) {
    static const char* const texts[] = {"Loading...", "Loading.", "Loading.."};
    // The cycle begins with three dots: counts 0, 1, 2 give three, one and two dots, and 3 starts
    // over. The count goes on even while there is no label.
    if (loadingLabel) loadingLabel->setString(texts[s_loadingTextCounter % 3]);
    ++s_loadingTextCounter;
}

// ---- city switch characters

namespace {

engine::Sprite* addCharacter(engine::Node* trainNode, const char* first, const char* format, int from,
                             int to) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(first);
    // The fallback keeps the result non-null, which the callers rely on when they read its content
    // size straight away.
    if (!sprite) sprite = engine::Sprite::create();
    if (trainNode) trainNode->addChild(sprite);
    runFrameLoop(sprite, namedFrames(format, from, to), 0.1f);
    return sprite;
}

}  // namespace

void AlertViewController::startGroupCharacAnimation(engine::Node* node) {
    // The train is remembered, so later calls may pass null and still use the same one. Without
    // any train the sprite gets no parent, and both tw and ty are 0.
    if (node) train = node;
    // The zeros in the format are fixed, so it works for one-digit numbers only: 9 gives
    // Group0009.png, but 10 would give Group00010.png.
    groupSprite = addCharacter(train, "Group0000.png", "Group000%d.png", 1, 9);
    const float tw = train ? train->getContentSize().width : 0, ty = train ? train->getPositionY() : 0;
    groupSprite->setPosition(Point(tw * 2 / 5, ty + groupSprite->getContentSize().height / 2));
}

void AlertViewController::startPenguinesAnimation(engine::Node* node) {
    if (node) train = node;
    penguinSprite = addCharacter(train, "Penguines0000.png", "Penguines000%d.png", 1, 7);
    const float tw = train ? train->getContentSize().width : 0, ty = train ? train->getPositionY() : 0;
    penguinSprite->setPosition(Point(tw / 4, ty + penguinSprite->getContentSize().height));
    // Sets the text directly and leaves the shared counter alone, so the next tick of
    // startLoadingTextAnimation carries on with its own cycle.
    if (loadingLabel) loadingLabel->setString("Loading..");
}

void AlertViewController::startSmokeAnimation(engine::Node* node) {
    if (node) train = node;
    smokeSprite = addCharacter(train, "Smoke_1_0001.png", "Smoke_1_000%d.png", 1, 6);
    const float tw = train ? train->getContentSize().width : 0, ty = train ? train->getPositionY() : 0;
    const Size size = smokeSprite->getContentSize();
    // Placed at the train's far right. With a train 400 wide and smoke 60 by 40, x is 370 and y is
    // 10 above ty.
    smokeSprite->setPosition(Point(tw - size.width / 2, ty + size.height / 4));
    if (loadingLabel) loadingLabel->setString("Loading...");
}

void AlertViewController::startLumaroAnimation(engine::Node* node) {
    if (node) train = node;
    seaLionSprite = addCharacter(train, "Lumaro01.png", "Lumaro0%d.png", 1, 8);
    const float tw = train ? train->getContentSize().width : 0, ty = train ? train->getPositionY() : 0;
    // A fixed share of the train's width, like the other characters: on a train 440 wide this is x
    // = 280.
    seaLionSprite->setPosition(Point(tw * 7 / 11, ty + seaLionSprite->getContentSize().height / 2));
    if (loadingLabel) loadingLabel->setString("Loading.");
}

void AlertViewController::startGruskoAnimation(engine::Node* node) {
    if (node) train = node;
    tigerSprite = addCharacter(train, "Grusko0000.png", "Grusko000%d.png", 1, 7);
    const float tw = train ? train->getContentSize().width : 0, ty = train ? train->getPositionY() : 0;
    // Near the left end, and possibly beyond it: a train 320 wide and a sprite 60 wide give 20 -
    // 30 = -10. Unlike the others, no part of the sprite's height is added.
    tigerSprite->setPosition(Point(tw / 16 - tigerSprite->getContentSize().width / 2, ty));
    if (loadingLabel) loadingLabel->setString("Loading..");
}

void AlertViewController::stopAllAnimation(engine::Node*) {
    engine::logDebug("AlertViewController::stopAllAnimation");
    // Must run while the sprites still exist, since each stored pointer is used. The sprites are
    // only frozen, not removed from their parent.
    for (engine::Sprite* sprite : {groupSprite, penguinSprite, smokeSprite, seaLionSprite, tigerSprite})
        if (sprite) sprite->stopAllActions();
    // Cleared after stopping, so a second call does nothing. With the train forgotten too, the
    // next start call has to pass a node again.
    groupSprite = penguinSprite = smokeSprite = seaLionSprite = tigerSprite = nullptr;
    train = nullptr;
}

// ---- balloons

void AlertViewController::startBallonAnimation(Point point, const std::string& file, int delay) {
    engine::Sprite* balloon = engine::Sprite::create(file);
    addChild(balloon);
    balloon->setScale(panelScaleCopy);
    // The anchor at the foot makes y mean the balloon's bottom edge, and the later swaying turns
    // about that foot.
    balloon->setAnchorPoint(Point(0.5f, 0));
    // Starts one full picture height below the point, which hides it if the point is on the
    // layer's lower edge: y 0 and a height of 100 give -100.
    balloon->setPosition(Point(point.x, point.y - balloon->getContentSize().height));
    // The balloon waits there for delay seconds before callBackFunction starts the flight. The
    // callback holds plain pointers to the dialog and the balloon, so it must not fire after
    // either is gone.
    balloon->runAction(
        engine::Sequence::create(engine::DelayTime::create(static_cast<float>(delay)),
                                 engine::CallFunc::create([this, balloon] { callBackFunction(balloon); })));
}

void AlertViewController::callBackFunction(engine::Sprite* sprite) {
    const Point start = sprite->getPosition();
    // Between 7 and 9 seconds, drawn once per balloon and kept for all its flights, so balloons
    // started together drift apart.
    const float seconds = static_cast<float>(7 + std::rand() % 3);
    // Five swings of two seconds make 10 seconds, longer than any rise, so the swaying does not
    // run out on the way up.
    auto* sway = engine::Repeat::create(
        engine::Sequence::create(engine::RotateTo::create(1, 20), engine::RotateTo::create(1, -20)), 5);
    auto* rise =
        engine::Spawn::create(engine::MoveTo::create(seconds, Point(start.x, getContentSize().height)), sway);
    // Later flights start half a picture height below the layer's edge, not at the original y. The
    // x is that of the first start, so the balloon keeps its column.
    auto* back = engine::Place::create(Point(start.x, -sprite->getContentSize().height / 2));
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(rise, back)));
}

void AlertViewController::calculateTime(int) {}
