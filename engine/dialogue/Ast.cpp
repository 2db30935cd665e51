/*
 * Renders text templates by joining literal parts with evaluated expressions, and finds a block by
 * title, taking the first match in file order.
 */
#include "engine/dialogue/Ast.h"

namespace qh::dialogue {

std::string TextTemplate::Render(const ExpressionContext& ctx) const {
    std::string out;
    for (auto& p : parts)
        out += p.expr ? p.expr->Evaluate(ctx).ToString() : p.text;
    return out;
}

const Block* Program::Find(std::string_view title) const {
    for (auto& b : blocks)
        if (b->title == title)
            return b.get();
    return nullptr;
}

} // namespace qh::dialogue
