#pragma once

#include "platform/report/delivery.h"

namespace talmira {

/// While it lives, finished reports come here instead of going to the preview, the printer or a file.
class CaughtReports {
public:
    struct Caught {
        ReportSettings settings;
        ReportDocument document;

        int pageCount() const { return int(document.pages.size()); }

        /// The lines of a page (from 1), their texts joined by " | ".
        QStringList lines(int page = 1) const
        {
            QStringList result;
            for (const auto& line : document.pages.at(page - 1).textLines()) {
                QStringList texts;
                for (const ReportText& text : line)
                    texts << text.text;
                result << texts.join(" | ");
            }
            return result;
        }
    };

    CaughtReports()
    {
        setReportInterceptor([this](const ReportSettings& settings, const ReportDocument& document) {
            m_caught.push_back({settings, document});
        });
    }
    ~CaughtReports() { setReportInterceptor({}); }
    Q_DISABLE_COPY_MOVE(CaughtReports)

    int count() const { return int(m_caught.size()); }
    /// Throws when there is none.
    const Caught& last() const { return m_caught.at(m_caught.size() - 1); }

private:
    std::deque<Caught> m_caught;
};

} // namespace talmira
