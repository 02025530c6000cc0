#include "save/SessionData.h"

#include "engine/base/Log.h"

namespace {
int writes = 0;
}

SessionData* SessionData::create() {
    auto* session = new SessionData();
    session->autorelease();
    return session;
}

void SessionData::creationOfDictionaryWithGameObjects() {
    ++writes;
    engine::log("session saved");
}

void SessionData::createFileForNotifications() {}

int SessionData::getWrites() { return writes; }
