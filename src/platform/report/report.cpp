/*
 * Collects a report as items in page coordinates and hands the finished document over once. A
 * Report gives out bands from top to bottom, opening pages as they are needed; a band adds its own
 * top to whatever is drawn on it and appends the result to its page. Where the document goes is
 * settled in the constructor, before anything is drawn, and nothing is sent until finish.
 */
#include "platform/report/report.h"

#include "forms/messages.h"
#include "values/text.h"

namespace talmira {

ReportBand ReportBand::text(int left, int right, const QString& text, const ReportFont& font,
                            Qt::AlignmentFlag alignment) const
{
    // Copied only where a control character must give way to a blank: a report writes every cell through
    // here.
    const auto isControl = [](QChar letter) { return letter.category() == QChar::Other_Control; };
    QString oneLine = text;
    if (std::ranges::any_of(text, isControl))
        std::ranges::replace_if(oneLine, isControl, u' ');
    // A blank cell adds no item; otherwise only the right end is trimmed, so leading blanks still
    // indent.
    if (isBlank(oneLine))
        return *this;
    return add(ReportText{trimmedRight(oneLine), left, right, m_top, font, alignment});
}

ReportBand ReportBand::rightText(int left, int right, const QString& text, const ReportFont& font) const
{
    return this->text(left, right, text.trimmed(), font, Qt::AlignRight);
}

ReportBand ReportBand::label(int left, int right, const QString& text) const
{
    // Lowered to stand level with the data beside it.
    down(ReportFont::data().ascent() - ReportFont::label().ascent())
        .text(left, right, text, ReportFont::label());
    // The band returned is the one not lowered: with ascents of 12 and 10 the label drops 2 units,
    // but what is chained after it does not.
    return *this;
}

ReportBand ReportBand::line(QPoint from, QPoint to) const
{
    return add(ReportLine{QLine(from, to).translated(0, m_top)});
}

ReportBand ReportBand::rectangle(const QRect& area) const
{
    return add(ReportRectangle{area.translated(0, m_top)});
}

ReportBand ReportBand::picture(const QRect& area, const QImage& image) const
{
    if (image.isNull())
        return *this;
    // A 400 by 200 image in a 100 by 100 area becomes 100 by 50, at the area's top left.
    const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    return add(ReportPicture{QRect(area.topLeft(), size).translated(0, m_top), image});
}

ReportBand ReportBand::add(ReportItem item) const
{
    m_page->items.push_back(std::move(item));
    return *this;
}

// Members are initialised in the order of their declaration, so m_started is taken after the user
// has answered any dialog of openDelivery.
Report::Report(const ReportSettings& settings)
    : m_document{.name = settings.name, .landscape = settings.landscape}, m_delivery(openDelivery(settings))
{
    if (isOpen())
        showStatus("Imprimiendo...");
}

Report::~Report()
{
    if (isOpen())
        showStatus({});
}

void Report::setHeader(int height, std::function<void(ReportBand)> draw)
{
    m_headerHeight = height;
    m_drawHeader = std::move(draw);
}

void Report::stamp(ReportBand band, int left) const
{
    const int values = left + 51;
    const int right = left + stampWidth;
    band.label(left, values, "Fecha:").rightText(values, right, m_started.date().toString("dd/MM/yy"));
    band.down(19)
        .label(left, values, "Hora:")
        .rightText(values, right, m_started.time().toString("HH:mm:ss"));
    // The page is already counted when its header is drawn, because keepTogether adds it first.
    band.down(38).label(left, values, "Página:").rightText(values, right - 14, QString::number(pageNumber()));
}

ReportBand Report::band(int height)
{
    keepTogether(height);
    // The band points to its page; a deque keeps that pointer good as later pages are added at its
    // end.
    const ReportBand band(m_document.pages.back(), m_position);
    m_position += height;
    return band;
}

void Report::keepTogether(int height)
{
    // In portrait with the usual margin the limit is 1123 - 90 = 1033: at 1011 a band of 22 still
    // fits, at 1012 it does not.
    const bool fits = m_position + height <= pageSize().height() - m_bottomMargin;
    // What does not fit on an unused page would not fit on the next one either.
    if (m_pageOpen && (fits || m_position == m_headerHeight))
        return;
    m_document.pages.emplace_back();
    m_pageOpen = true;
    m_position = m_headerHeight;
    if (m_drawHeader)
        m_drawHeader(ReportBand(m_document.pages.back(), 0));
}

void Report::heading(ReportBand page, const QString& company, const QString& title) const
{
    page.down(24).text(28, 366, company, ReportFont::plain());
    stamp(page.down(24), 589);
    page.down(80).text(27, 713, title, ReportFont::title());
}

bool Report::cancelled()
{
    // A cancel found earlier returns here, so the note is drawn at most once.
    if (m_stopped)
        return true;
    if (!stopped())
        return false;
    band(24).down(6).label(27, pageSize().width() - 27, "Programa cancelado por el usuario");
    return true;
}

bool Report::stopped()
{
    // A document no longer open has nowhere to go: no question about it.
    return m_stopped = m_stopped || !isOpen() || cancelRequested();
}

void Report::finish()
{
    if (!isOpen())
        return;
    showStatus({});
    // Emptied before the call, so the report counts as closed even if the delivery throws, and a
    // second finish does nothing.
    std::exchange(m_delivery, nullptr)(m_document);
}

} // namespace talmira
