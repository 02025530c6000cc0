#pragma once

#include <string>

// What one walking character looks like: its kind, its sheets in the cache's "Images" and their
// frame counts. Filled once, when the registry takes the character in.
class AvatarSprite {
  public:
    static constexpr int kSpecial = 1;
    static constexpr int kOrdinary = 2;
    // Requests for a missing walking sheet before the character is given up for this time.
    static constexpr int kMaxPackRequests = 11;

    // Stores the descriptor and loads the sheets, asking the server for the character's pack when
    // they are missing. False when the walking sheets are still missing or list no frame: the
    // character cannot walk and is left for a later try.
    bool initialize(int kind, const std::string& name, const std::string& actObjectCode,
                    const std::string& characterCode);

    int getKind() const { return kind; }
    const std::string& getName() const { return name; }
    int getWalkFrameCount() const { return walkFrameCount; }
    int getGreetFrameCount() const { return greetFrameCount; }
    const std::string& getActObjectCode() const { return actObjectCode; }
    const std::string& getCharacterCode() const { return characterCode; }
    bool isSpecial() const { return kind == kSpecial; }

  private:
    int kind = 0;
    std::string name;
    int walkFrameCount = 0;
    int greetFrameCount = 0;
    std::string actObjectCode;
    std::string characterCode;
};
