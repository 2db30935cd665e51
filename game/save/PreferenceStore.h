#pragma once
#include <string>

namespace qh {

// The engine's persistent integer preferences under string keys.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
};

} // namespace qh
