#pragma once

#include <map>
#include <string>

namespace engine {

// Settings and one-time flags kept in a small file in the writable folder. Every change rewrites
// the file whole; a missing or damaged file reads as all defaults.
class UserDefault {
  public:
    static UserDefault* getInstance();
    // Drops the loaded values, so the next getInstance() reads the file afresh.
    static void purgeSharedUserDefault();

    static constexpr const char* kFileName = "UserDefault.txt";
    // The file in the current writable folder.
    static std::string getFilePath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    // Writes the file now; false when it could not be written.
    bool flush();

  private:
    UserDefault();
    void load();
    void set(const std::string& key, const std::string& value);

    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
