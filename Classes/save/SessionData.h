#pragma once

#include "engine/base/Ref.h"

// Writes the player's progress. For now only the entry points the root scene and the exit
// dialog call; the session files come with the save writer.
class SessionData : public engine::Ref {
public:
    static SessionData* create();

    // Writes "SessionInfo.json" and the current city's file.
    void creationOfDictionaryWithGameObjects();
    // Writes the file of upcoming completions for local notifications.
    void createFileForNotifications();

    // Saves written in this run.
    static int getWrites();

protected:
    SessionData() = default;
};
