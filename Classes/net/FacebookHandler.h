#pragma once

// The social-network facade. For now only its lifetime: made on first use, deleted on quit.
class FacebookHandler {
public:
    static FacebookHandler* getInstance();
    static void destroyInstance();
    static bool exists();

private:
    FacebookHandler() = default;
};
