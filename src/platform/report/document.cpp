#include "platform/report/document.h"

#include <algorithm>

namespace talmira {

std::vector<std::vector<ReportText>> ReportPage::textLines() const
{
    std::vector<ReportText> texts;
    for (const ReportItem& item : items) {
        if (const auto* text = std::get_if<ReportText>(&item))
            texts.push_back(*text);
    }
    std::ranges::stable_sort(texts, {}, &ReportText::top);

    // Texts in different fonts are set a little higher or lower to look level; they are still one line.
    std::vector<std::vector<ReportText>> lines;
    for (const ReportText& text : texts) {
        if (lines.empty() || text.top - lines.back().front().top > lines.back().front().font.height() / 2)
            lines.emplace_back();
        lines.back().push_back(text);
    }
    for (auto& line : lines)
        std::ranges::stable_sort(line, {}, &ReportText::left);
    return lines;
}

} // namespace talmira
