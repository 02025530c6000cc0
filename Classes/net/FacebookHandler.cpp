#include "net/FacebookHandler.h"

namespace {
FacebookHandler* instance = nullptr;
}

FacebookHandler* FacebookHandler::getInstance() {
    if (!instance) instance = new FacebookHandler();
    return instance;
}

void FacebookHandler::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool FacebookHandler::exists() { return instance != nullptr; }
