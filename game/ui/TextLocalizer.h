#pragma once
#include "engine/core/Component.h"
#include "engine/services/SystemLanguage.h"

#include <string>

namespace qh {

class Text;

// Swaps a Japanese interface label for its English text on devices that do not run in Japanese.
// Sits on the label's object; layout files add it as "TextLocalizer": {"englishText": ...,
// "englishFontSize": ...}.
class TextLocalizer : public Component {
public:
    std::string englishText;
    // 0 keeps the label's own size.
    int englishFontSize = 0;

    void Start() override;
    // What Start does, for a given system language.
    void Localize(SystemLanguage language);

    // Makes "TextLocalizer" known to the layout loader.
    static void RegisterLayoutComponent();
};

} // namespace qh
