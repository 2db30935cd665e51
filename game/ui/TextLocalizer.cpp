/*
 * Replaces a label's text, and its font size if one is given, when the system language is anything
 * but Japanese. The layout loader creates the component and fills in its fields; Start then
 * applies them.
 */
#include "game/ui/TextLocalizer.h"

#include "engine/core/GameObject.h"
#include "engine/services/SystemInfo.h"
#include "engine/ui/LayoutProps.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

namespace qh {

void TextLocalizer::Start() {
    Localize(SystemInfo::Language());
}

void TextLocalizer::Localize(SystemLanguage language) {
    // The label already holds the Japanese text from the layout, so there is nothing to do.
    if (language == SystemLanguage::Japanese)
        return;
    Text* label = gameObject()->GetComponent<Text>();
    if (!label)
        return;
    label->text = englishText;
    if (englishFontSize != 0)
        label->fontSize = (float)englishFontSize;
}

void TextLocalizer::RegisterLayoutComponent() {
    // The title builder calls this on every build, so a second call must leave the first
    // registration alone.
    if (UILayout::IsRegistered("TextLocalizer"))
        return;
    UILayout::RegisterComponent("TextLocalizer", [](GameObject& go, LayoutProps& p, UILayout::Context&) {
        auto* localizer = go.AddComponent<TextLocalizer>();
        localizer->englishText = p.String("englishText");
        localizer->englishFontSize = p.Int("englishFontSize", 0);
    });
}

} // namespace qh
