/*
 * Adds a pointer arrow to a node and swings it sideways without end; a null node or a missing
 * picture changes nothing.
 */
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "map/MapLayer.h"

void MapLayer::arrowPointingOnObject(engine::Node* node) {
    if (!node) return;
    engine::Sprite* arrow = engine::Sprite::create("Tutorial/tutorial_a1.png");
    if (!arrow) return;
    arrow->setRotation(90);
    arrow->setTag(100);
    node->addChild(arrow, 99999);
    // The centre of the swing is the width of the node's parent, or 0 for a node that has none.
    const float x = node->getParent() ? node->getParent()->getContentSize().width : 0;
    const float y = node->getContentSize().height / 2;
    arrow->setPosition(engine::Point(x, y));
    const engine::Point offset = getArrowMovementPtsBasedOnAngle(0, false);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Point(x + offset.y, y)),
                                 engine::MoveTo::create(0.5f, engine::Point(x - offset.y, y)))));
}
