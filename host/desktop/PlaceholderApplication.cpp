/*
 * Fills the window with one dark red layer as its whole scene, at thirty frames a second, and says
 * by log and toast that there is no game to run. Going to the background pauses the director;
 * coming back to the foreground resumes it.
 */
#include "host/desktop/PlaceholderApplication.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "net/JavaBridge.h"

bool PlaceholderApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 30.0);
    engine::Scene* scene = engine::Scene::create();
    engine::Size size = director->getWinSize();
    scene->addChild(engine::LayerColor::create(engine::Color4B(120, 24, 32, 255), size.width, size.height));
    director->runWithScene(scene);
    engine::log("desktop: no game application in this build, showing an empty scene");
    showToastMessage("No game in this build yet.");
    return true;
}

void PlaceholderApplication::applicationDidEnterBackground() { engine::Director::getInstance()->pause(); }

void PlaceholderApplication::applicationWillEnterForeground() { engine::Director::getInstance()->resume(); }
