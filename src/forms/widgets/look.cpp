/*
 * Draws the program's look on top of Fusion, as a proxy style. polish sets colours, type and
 * margins by object name and dynamic property; the draw methods then paint the pieces that differ
 * and hand the rest to QProxyStyle. Sizes are answered to match the painting, so the paddings in
 * sizeFromContents, subElementRect and the draw functions have to change together. The three draw
 * methods first exchange the option's palette for a shared equal one, so that Fusion finds its
 * cached pixmaps again.
 */
#include "forms/widgets/look.h"

#include "forms/icons.h"
#include "forms/widgets/setup.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace talmira {

namespace {

namespace ink {
constexpr QColor text(0x2b, 0x25, 0x27);
constexpr QColor muted(0x5b, 0x51, 0x54);
constexpr QColor note(0x5a, 0x53, 0x52);
constexpr QColor faint(0x85, 0x7c, 0x7f);
constexpr QColor onWine(0xeb, 0xcd, 0xd5);
constexpr QColor rose(0xb9, 0x8a, 0x98);
constexpr QColor line(0xcf, 0xc7, 0xc8);
constexpr QColor rule(0xe0, 0xd9, 0xd8);
constexpr QColor frame(0xd9, 0xd2, 0xd2);
constexpr QColor paleRule(0xe6, 0xe0, 0xdf);
constexpr QColor grey(0xef, 0xeb, 0xea);
constexpr QColor lockedRule(0xe3, 0xdd, 0xdc);
constexpr QColor gridLine(0xee, 0xe9, 0xe8);
constexpr QColor selection(0xf1, 0xdb, 0xe1);
constexpr QColor hover(0xf7, 0xeb, 0xee);
constexpr QColor pressed(0xec, 0xd3, 0xda);
constexpr QColor menuHover(0xf3, 0xe4, 0xe8);
constexpr QColor blush(0xfb, 0xf4, 0xf5);
constexpr QColor go(0xea, 0xf5, 0xee);
constexpr QColor goHover(0xd8, 0xed, 0xdf);
constexpr QColor goRule(0x8d, 0xbb, 0x9f);
} // namespace ink

bool isNamed(const QWidget* widget, const char* name)
{
    return widget && widget->objectName() == QLatin1String(name);
}

// Looks from the parent upwards, so the widget's own name does not count. The window itself is
// still tested, and the search ends there.
bool hasAncestorNamed(const QWidget* widget, const char* name)
{
    for (const QWidget* above = widget ? widget->parentWidget() : nullptr; above;
         above = above->parentWidget()) {
        if (isNamed(above, name))
            return true;
        if (above->isWindow())
            break;
    }
    return false;
}

/// An editor over a cell of a grid.
bool isInCell(const QWidget* widget)
{
    // The search stops before a window is tested, so a widget in a popup opened from a cell does
    // not count as being in the cell.
    for (const QWidget* above = widget ? widget->parentWidget() : nullptr; above && !above->isWindow();
         above = above->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(above))
            return true;
    }
    return false;
}

/// A grid of a screen, not the table of days inside a calendar.
bool isGrid(const QWidget* widget)
{
    if (!qobject_cast<const QTableView*>(widget))
        return false;
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        if (qobject_cast<const QCalendarWidget*>(above))
            return false;
    }
    return true;
}

bool isBarButton(const QWidget* widget)
{
    return qobject_cast<const QToolButton*>(widget) && isNamed(widget->parentWidget(), "buttons");
}

/// The buttons that carry a caption beside their picture.
bool isWideBarButton(const QWidget* widget)
{
    return isNamed(widget, "ID_CONFIRM") || isNamed(widget, "confirmar") || isNamed(widget, "ID_LEAVE");
}

bool isLink(const QWidget* widget)
{
    return qobject_cast<const QPushButton*>(widget) && isNamed(widget, "link");
}

bool isHeadingLink(const QWidget* widget)
{
    return isLink(widget) && widget->property("heads").toBool();
}

bool isLocked(const QWidget* widget)
{
    return widget && widget->property("locked").toBool();
}

// Sets the colour for the Active and Inactive groups and leaves Disabled alone, so disabled
// widgets keep the colour they had for that state.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

// Unlike setColour this covers the Disabled group too, so a background stays the same when its
// widget is disabled.
void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// With points left at 0 the size of the font is kept and just its weight changes.
void setType(QWidget* widget, QFont::Weight weight, double points = 0)
{
    QFont font = widget->font();
    font.setWeight(weight);
    if (points > 0)
        font.setPointSizeF(points);
    widget->setFont(font);
}

// An invalid colour, written {} by the callers, means no fill or no edge.
void fillRounded(QPainter* painter, const QRectF& rect, double radius, const QColor& fill, const QColor& edge)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(edge.isValid() ? QPen(edge, 1) : Qt::NoPen);
    painter->setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    // Half a pixel inwards puts the one-pixel pen on the middle of the outermost pixels: a rect of
    // 100 is stroked from 0.5 to 99.5, and the line stays sharp and inside.
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter->restore();
}

void fillRect(QPainter* painter, const QRect& rect, const QColor& fill, const QColor& edge)
{
    painter->save();
    painter->fillRect(rect, fill);
    painter->setPen(edge);
    // A one-pixel pen paints one column and one row beyond the size given to drawRect, so a rect
    // of 100 is drawn as 99 to keep its edge inside.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void drawLine(QPainter* painter, QPoint from, QPoint to, const QColor& colour)
{
    painter->save();
    painter->setPen(colour);
    painter->drawLine(from, to);
    painter->restore();
}

/// The edge of a field: the wine colour while it has the focus, paler while it is locked.
QColor fieldEdge(const QStyleOption* option, const QWidget* widget)
{
    // The focus is tested first, so a locked field that has it shows the wine colour as well.
    if (option->state & QStyle::State_HasFocus)
        return wineColour;
    return isLocked(widget) ? ink::lockedRule : ink::line;
}

/// The horizontal padding of a button of the row under a screen.
int barPadding(const QWidget* widget)
{
    return isWideBarButton(widget) ? 18 : 4;
}

/// Fusion names the pixmaps that it keeps in Qt's pixmap cache by the palette's cache key, and the cache
/// keeps every name that it was given for as long as the program runs, after its pixmap has gone. The key is
/// new for every widget whose palette is set, however alike the colours, for each is resolved against its
/// parent's into a palette of its own: each opening of a screen would add names for good. Drawn with one
/// palette for each set of colours, the names repeat.
const QPalette& sharedPalette(const QPalette& palette)
{
    // The reference returned points into this vector or is the argument itself. A later call that
    // adds a palette may move the vector's elements, so a caller should copy the palette at once,
    // as SharedPalette does.
    static std::vector<QPalette> kept;
    static QHash<qint64, size_t> byKey; ///< Where the palette of a key was last found among those kept.
    // The index remembered for a key is used only if the palette found there still equals the one
    // asked for; otherwise the search by colours below decides.
    if (const auto found = byKey.constFind(palette.cacheKey());
        found != byKey.cend() && kept[*found] == palette)
        return kept[*found];
    auto same = std::ranges::find(kept, palette);
    if (same == kept.end()) {
        // Colours set one by one in a long run (none of ours) are drawn as they come.
        if (kept.size() >= 256)
            return palette;
        same = kept.insert(kept.end(), palette);
    }
    // New keys keep coming while the program runs, so this table is emptied at 4096 entries. That
    // costs a search for each key met again; the palettes in kept stay where they are.
    if (byKey.size() >= 4096)
        byKey.clear();
    // An index is stored and not a pointer, because kept may move its palettes when it grows.
    byKey.insert(palette.cacheKey(), size_t(same - kept.begin()));
    return *same;
}

/// While it lives, the option is drawn with the palette shared by those of its colours.
class SharedPalette {
public:
    explicit SharedPalette(const QStyleOption* option)
    {
        // A null option is left alone, and the destructor then has nothing to restore.
        if (!option)
            return;
        const QPalette& shared = sharedPalette(option->palette);
        // The same address means that sharedPalette was full and handed the option's own palette
        // back, so there is nothing to exchange.
        if (&shared == &option->palette)
            return;
        // The option is const to the style, so the change must not outlast the drawing: the
        // destructor puts the caller's palette back on whichever path the draw method returns.
        // Nested draws of one option undo their exchanges in reverse order.
        m_option = const_cast<QStyleOption*>(option);
        m_own = m_option->palette;
        m_option->palette = shared;
    }
    SharedPalette(const SharedPalette&) = delete;
    ~SharedPalette()
    {
        if (m_option)
            m_option->palette = m_own;
    }

private:
    QStyleOption* m_option = nullptr;
    QPalette m_own;
};

} // namespace

// A text within the limit comes back unchanged; a longer one keeps its first cellTextLimit
// characters and gets cutMark after them. Drawing and measuring both use it, so a cell is sized
// for what it shows.
QString cellText(const QString& text)
{
    return text.size() <= cellTextLimit ? text : text.first(cellTextLimit) + cutMark;
}

Look::Look() : QProxyStyle("Fusion") {}

void Look::polish(QWidget* widget)
{
    // The base goes first, so that the colours, fonts and margins set below have the last word.
    QProxyStyle::polish(widget);
    const auto* parent = widget->parentWidget();

    if (isNamed(widget, "band")) {
        widget->setAutoFillBackground(true);
        setBackground(widget, QPalette::Window, wineColour);
    } else if (qobject_cast<QLabel*>(widget) && isNamed(parent, "band")) {
        const bool pale = isNamed(widget, "company") || isNamed(widget, "caption");
        setColour(widget, QPalette::WindowText, pale ? ink::onWine : QColor(Qt::white));
        if (isNamed(widget, "title"))
            setType(widget, QFont::DemiBold, 13);
        // With this attribute Qt asks the style for PE_Widget when it paints the background, and
        // drawPrimitive answers by name. The widgets below that set it depend on the same route.
        if (isNamed(widget, "picture"))
            widget->setAttribute(Qt::WA_StyledBackground);
    }

    if (isNamed(widget, "card")) {
        widget->setAttribute(Qt::WA_StyledBackground);
        // The margins keep the contents off the edge that drawPrimitive paints. The side panel
        // needs a single pixel on the left for its line, the calendar and calculator one pixel on
        // each side for their frame.
        widget->setContentsMargins(11, 11, 11, 11);
    } else if (isNamed(widget, "sidePanel")) {
        widget->setAttribute(Qt::WA_StyledBackground);
        widget->setContentsMargins(1, 0, 0, 0);
    } else if (isNamed(widget, "waitNotice")) {
        widget->setAttribute(Qt::WA_StyledBackground);
        widget->setContentsMargins(16, 8, 16, 8);
        setColour(widget, QPalette::WindowText, Qt::white);
    } else if (isNamed(widget, "calendar") || isNamed(widget, "calculator")) {
        widget->setAttribute(Qt::WA_StyledBackground);
        widget->setContentsMargins(1, 1, 1, 1);
    } else if (isNamed(widget, "display")) {
        widget->setAttribute(Qt::WA_StyledBackground);
        widget->setContentsMargins(7, 1, 7, 1);
    } else if (isNamed(widget, "heading")) {
        setColour(widget, QPalette::WindowText, wineColour);
        // A heading inside a card gets 13 points, and elsewhere it keeps its size. The ancestors
        // are looked up now, so the widget must already be in its place when it is polished.
        setType(widget, QFont::DemiBold, hasAncestorNamed(widget, "card") ? 13 : 0);
        widget->setContentsMargins(0, 6, 0, 0);
    } else if (isNamed(widget, "note")) {
        setColour(widget, QPalette::WindowText, ink::note);
    } else if (isNamed(widget, "productName")) {
        setColour(widget, QPalette::WindowText, wineColour);
        setType(widget, QFont::Light, 22);
    } else if (isNamed(widget, "folder")) {
        setColour(widget, QPalette::WindowText, ink::faint);
        setType(widget, QFont::Normal, 8);
    } else if (isLink(widget)) {
        setColour(widget, QPalette::ButtonText, wineColour);
        const bool inPanel = hasAncestorNamed(widget, "sidePanel");
        // Ordinary links in the side panel are of normal weight; heading links, and links
        // elsewhere, are DemiBold.
        setType(widget, inPanel && !isHeadingLink(widget) ? QFont::Normal : QFont::DemiBold,
                isHeadingLink(widget) ? 11 : 0);
    }

    if (qobject_cast<QLabel*>(widget) && qobject_cast<const QStatusBar*>(parent)) {
        widget->setContentsMargins(12, 0, 12, 0);
        setColour(widget, QPalette::WindowText, isNamed(widget, "mode") ? wineColour : ink::muted);
        if (isNamed(widget, "mode"))
            setType(widget, QFont::DemiBold);
    }

    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) {
        // Set back as well, for these properties come and go; in one palette, for every field of a screen is
        // polished as the screen opens.
        QPalette palette = widget->palette();
        // Base is set for all groups and Text below for Active and Inactive. Changing "locked" or
        // "prompts" later does not recolour the field by itself: it has to be polished again.
        palette.setColor(QPalette::Base, isLocked(widget) ? ink::grey : QColor(Qt::white));
        const QColor& text = widget->property("prompts").toBool() ? promptColour : ink::text;
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Text, text);
        widget->setPalette(palette);
    }
    if (qobject_cast<QHeaderView*>(widget)) {
        setColour(widget, QPalette::ButtonText, ink::muted);
        setType(widget, QFont::DemiBold);
    }
}

void Look::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const
{
    // Exchanged before anything is drawn and put back when the method returns, including the early
    // returns below.
    const SharedPalette shared(option);
    const QRect& rect = option->rect;
    switch (element) {
    case PE_Widget:
        if (isNamed(widget, "card"))
            return fillRounded(painter, rect, 10, Qt::white, ink::rule);
        if (isNamed(widget, "sidePanel")) {
            painter->fillRect(rect, Qt::white);
            return drawLine(painter, rect.topLeft(), rect.bottomLeft(), ink::rule);
        }
        if (isNamed(widget, "waitNotice"))
            return fillRounded(painter, rect, 6, ink::text, {});
        if (isNamed(widget, "picture"))
            return fillRounded(painter, rect, 8, ink::blush, {});
        if (isNamed(widget, "calendar") || isNamed(widget, "calculator"))
            return fillRect(painter, rect, option->palette.window().color(), ink::rose);
        if (isNamed(widget, "display"))
            return fillRect(painter, rect, Qt::white, ink::line);
        break;
    case PE_PanelLineEdit: {
        const auto* field = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // A line edit without a frame is left to Fusion, as is one whose option is of another
        // kind.
        if (!field || field->lineWidth <= 0)
            break;
        if (isInCell(widget)) {
            painter->fillRect(rect, option->palette.base());
            painter->save();
            painter->setPen(QPen(wineColour, 2));
            // A pen two pixels wide reaches one pixel to either side of its path, so the path runs
            // one pixel inside the rect and the edge stays within the cell.
            painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
            painter->restore();
            return;
        }
        return fillRounded(painter, rect, 4, option->palette.base().color(), fieldEdge(option, widget));
    }
    case PE_PanelStatusBar:
        painter->fillRect(rect, ink::grey);
        return drawLine(painter, rect.topLeft(), rect.topRight(), ink::rule);
    // Drawing nothing removes the frames around the items of the status bar.
    case PE_FrameStatusBarItem:
        return;
    case PE_PanelMenuBar:
        painter->fillRect(rect, Qt::white);
        return drawLine(painter, rect.bottomLeft(), rect.bottomRight(), ink::paleRule);
    case PE_FrameFocusRect:
        // A grid shows its current row by colour, and a link by its underline.
        if (isGrid(widget) || isLink(widget) || (widget && isGrid(widget->parentWidget())))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {

/// The rule under the menu bar, along its foot whatever part of the bar is drawn.
void drawMenuBarRule(QPainter* painter, const QRect& rect, const QWidget* widget)
{
    // Measured from the widget's height and not from rect, which may be just one item. The widget
    // must not be null; both callers test it first.
    drawLine(painter, {rect.left(), widget->height() - 1}, {rect.right(), widget->height() - 1},
             ink::paleRule);
}

void drawMenuBarItem(const Look& look, const QStyleOptionMenuItem& item, QPainter* painter,
                     const QWidget* widget)
{
    const QRect& rect = item.rect;
    const bool enabled = item.state & QStyle::State_Enabled;
    const bool lit = enabled && (item.state & (QStyle::State_Selected | QStyle::State_Sunken));
    painter->fillRect(rect, lit ? ink::menuHover : QColor(Qt::white));
    // The fill above has covered the rule where the item reaches the foot of the bar, so that
    // stretch is drawn again.
    if (widget && rect.bottom() >= widget->height() - 1)
        drawMenuBarRule(painter, rect, widget);
    int alignment = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    // The underline of the shortcut letter is hidden unless the style hint asks for it at this
    // moment.
    if (!look.styleHint(QStyle::SH_UnderlineShortcut, &item, widget, nullptr))
        alignment |= Qt::TextHideMnemonic;
    QPalette palette = item.palette;
    palette.setColor(QPalette::Active, QPalette::ButtonText, ink::text);
    look.drawItemText(painter, rect, alignment, palette, enabled, item.text, QPalette::ButtonText);
}

/// The frame of a text box or of a grid; false for a frame of another widget, left to Fusion.
bool drawFrame(const QStyleOption& option, QPainter* painter, const QWidget* widget)
{
    if (qobject_cast<const QPlainTextEdit*>(widget)) {
        // Just the edge, without a fill. fieldEdge gives a text box the same colours as a line
        // edit.
        fillRounded(painter, option.rect, 4, {}, fieldEdge(&option, widget));
        return true;
    }
    if (!isGrid(widget))
        return false;
    painter->save();
    painter->setPen(option.state & QStyle::State_HasFocus ? ink::rose : ink::frame);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return true;
}

// Drawn here rather than by Fusion, which would place the label by its own margins.
void drawHeader(const Look& look, const QStyleOptionHeader& header, QPainter* painter, const QWidget* widget)
{
    const QRect& rect = header.rect;
    painter->save();
    painter->setClipRect(rect);
    // Goes through the look and not through QProxyStyle, so the background and rules come from its
    // own CE_HeaderSection.
    look.drawControl(QStyle::CE_HeaderSection, &header, painter, widget);
    QStyleOptionHeader label = header;
    // The 7 and 8 pixels at the sides add up to the 15 that sizeFromContents adds to a heading's
    // width.
    label.rect = rect.adjusted(7, 0, -8, -1);
    if (header.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader arrow = header;
        arrow.rect = look.subElementRect(QStyle::SE_HeaderArrow, &header, widget);
        look.drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, widget);
        // The label ends 4 pixels before the arrow. In a section 100 wide it would end at 91; with
        // the arrow starting at 80 it ends at 76.
        label.rect.setRight(std::min(label.rect.right(), arrow.rect.left() - 4));
    }
    // In a very narrow column nothing is left for the label, and it is skipped.
    if (label.rect.isValid())
        look.drawControl(QStyle::CE_HeaderLabel, &label, painter, widget);
    painter->restore();
}

// A grid's current row is pale; the editor over its cell keeps the usual colours of a selection.
void drawCell(const Look& look, const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget)
{
    // The caller's option is const, so the shortened text and the row colours go into a copy.
    QStyleOptionViewItem drawn = item;
    drawn.text = cellText(item.text);
    if (isGrid(widget)) {
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            drawn.palette.setColor(group, QPalette::Highlight, ink::selection);
            drawn.palette.setColor(group, QPalette::HighlightedText, ink::text);
        }
    }
    // The copy's palette got a new cache key when its colours were set, so it needs an exchange of
    // its own besides the one in drawControl.
    const SharedPalette sharedDrawn(&drawn);
    // Names QProxyStyle on purpose: a plain call would come back through Look::drawControl to this
    // function without end.
    look.QProxyStyle::drawControl(QStyle::CE_ItemViewItem, &drawn, painter, widget);
}

// The focus of a box or a list shows in its text, as a field's shows in its edge.
bool drawFocusedLabel(const Look& look, QStyle::ControlElement element, const QStyleOption* option,
                      QPainter* painter, const QWidget* widget)
{
    // The option is copied as its full type, button or combo box, because a copy as plain
    // QStyleOption would lose the text and icon. Both copies live until the end of the function,
    // so the pointer stays valid while drawing.
    QStyleOption* focused = nullptr;
    QStyleOptionButton box;
    QStyleOptionComboBox list;
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
        focused = &(box = *button);
    else if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
        focused = &(list = *combo);
    // An option of neither kind is reported as not drawn, and the caller goes on to Fusion.
    if (!focused)
        return false;
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        focused->palette.setColor(role, wineColour);
    const SharedPalette sharedFocused(focused);
    look.QProxyStyle::drawControl(element, focused, painter, widget);
    return true;
}

void drawLink(const Look& look, const QStyleOptionButton& button, QPainter* painter, const QWidget* widget)
{
    const bool underlined = (button.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
                            || hasAncestorNamed(widget, "sidePanel");
    painter->save();
    QFont font = widget->font();
    font.setUnderline(underlined);
    painter->setFont(font);
    // A heading link starts at the very left edge, another link 4 pixels in. With 4 on the right
    // this makes the 4 and 8 pixels of width that sizeFromContents adds.
    const int left = isHeadingLink(widget) ? 0 : 4;
    look.drawItemText(
        painter, button.rect.adjusted(left, 4, -4, -4),
        (isHeadingLink(widget) ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextShowMnemonic,
        button.palette, button.state & QStyle::State_Enabled, button.text, QPalette::ButtonText);
    painter->restore();
}

} // namespace

void Look::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const
{
    const SharedPalette shared(option);
    const QRect& rect = option->rect;
    switch (element) {
    case CE_MenuBarEmptyArea:
        painter->fillRect(rect, Qt::white);
        if (widget)
            drawMenuBarRule(painter, rect, widget);
        return;
    case CE_MenuBarItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
            return drawMenuBarItem(*this, *item, painter, widget);
        break;
    case CE_ShapedFrame:
        // False means a frame of some other widget, which goes on to QProxyStyle below.
        if (drawFrame(*option, painter, widget))
            return;
        break;
    case CE_Header:
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option))
            return drawHeader(*this, *header, painter, widget);
        break;
    case CE_ItemViewItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item && (isGrid(widget) || item->text.size() > cellTextLimit))
            return drawCell(*this, *item, painter, widget);
        break;
    case CE_CheckBoxLabel:
    case CE_ComboBoxLabel:
        // An editor over a grid's cell is left out and keeps its usual text colour.
        if (option->state & State_HasFocus && !isInCell(widget)
            && drawFocusedLabel(*this, element, option, painter, widget))
            return;
        break;
    case CE_HeaderSection:
        painter->fillRect(rect, ink::grey);
        drawLine(painter, rect.topRight(), rect.bottomRight(), ink::rule);
        return drawLine(painter, rect.bottomLeft(), rect.bottomRight(), ink::frame);
    case CE_PushButton:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && isLink(widget))
            return drawLink(*this, *button, painter, widget);
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void Look::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                              const QWidget* widget) const
{
    const SharedPalette shared(option);
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    const bool isPrompt = isNamed(widget, "prompt");
    // Takes over two sorts of tool button, those of the bar and the prompts; whatever else arrives
    // here is Fusion's.
    if (control != CC_ToolButton || !button || !(isBarButton(widget) || isPrompt))
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    const State state = option->state;
    const bool enabled = state & State_Enabled;
    const bool over = enabled && (state & State_MouseOver);
    const bool down = enabled && (state & (State_Sunken | State_On));
    QStyleOptionToolButton label = *button;
    if (isPrompt) {
        // A prompt button is flat until the mouse is over it or it is pressed; before that just
        // its label is drawn.
        if (over || down)
            fillRounded(painter, option->rect, 4, down ? ink::pressed : ink::hover, ink::rose);
        label.rect = option->rect.adjusted(2, 2, -2, -2);
    } else {
        const bool goes = (isNamed(widget, "ID_CONFIRM") && enabled) || isNamed(widget, "confirmar");
        // Disabled comes first, so even a confirming button loses its fill and gets the pale edge
        // when it cannot be used.
        QColor fill = !enabled ? QColor() : goes ? ink::go : Qt::white;
        QColor edge = !enabled ? ink::paleRule : goes ? ink::goRule : ink::frame;
        // Under the mouse a confirming button stays green while it is pressed; it takes the
        // pressed colour only when it is down without the mouse over it.
        if (goes && over)
            fill = ink::goHover;
        else if (down)
            fill = ink::pressed;
        else if (over)
            fill = ink::hover;
        if (over && !goes)
            edge = ink::rose;
        fillRounded(painter, option->rect, 6, fill, edge);
        const int padding = barPadding(widget) + 1;
        // The counterpart of CT_ToolButton. A wide button has a padding of 19, so contents of 80
        // by 20 give a button of 121 by 33, and the label gets 83 by 23: the contents and 3 pixels
        // to spare both ways.
        label.rect = option->rect.adjusted(padding, 5, -padding, -5);
        label.rect.moveCenter(option->rect.center());
    }
    label.state &= ~(State_Sunken | State_On); // the label stays where it is
    drawControl(CE_ToolButtonLabel, &label, painter, widget);
}

QSize Look::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                             const QWidget* widget) const
{
    // Measured as it is drawn.
    if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        type == CT_ItemViewItem && item && item->text.size() > cellTextLimit) {
        QStyleOptionViewItem measured = *item;
        measured.text = cellText(item->text);
        return QProxyStyle::sizeFromContents(type, &measured, contents, widget);
    }
    switch (type) {
    case CT_LineEdit:
        if (const auto* field = qstyleoption_cast<const QStyleOptionFrame*>(option);
            field && field->lineWidth > 0)
            return contents + (isInCell(widget) ? QSize(6, 4) : QSize(10, 8));
        break;
    case CT_ComboBox: {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // A combo box on a form is at least 30 pixels high. Over a cell this minimum is not
        // applied, as placeEditor gives the editor the size of the cell.
        if (!isInCell(widget))
            size.setHeight(std::max(size.height(), 30));
        return size;
    }
    case CT_MenuBarItem:
        return contents + QSize(20, 10);
    case CT_HeaderSection:
        if (const auto* section = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            const QSize text = section->fontMetrics.size(0, section->text);
            int width = text.width() + 15;
            if (section->sortIndicator != QStyleOptionHeader::None)
                width += pixelMetric(PM_HeaderMarkSize, option, widget) + 7;
            return {width, text.height() + 13};
        }
        break;
    case CT_ToolButton:
        if (isBarButton(widget))
            return contents + QSize(2 * (barPadding(widget) + 1) + 3, 13);
        if (isNamed(widget, "prompt"))
            return contents + QSize(7, 7);
        break;
    case CT_PushButton:
        if (isLink(widget))
            return contents + QSize(isHeadingLink(widget) ? 4 : 8, 8);
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

QRect Look::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    switch (element) {
    case SE_LineEditContents:
        if (const auto* field = qstyleoption_cast<const QStyleOptionFrame*>(option);
            field && field->lineWidth > 0)
            return isInCell(widget) ? option->rect.adjusted(3, 2, -3, -2)
                                    : option->rect.adjusted(5, 4, -5, -4);
        break;
    case SE_ItemViewItemText:
        if (isGrid(widget))
            return QProxyStyle::subElementRect(element, option, widget)
                .adjusted(cellTextInset, 0, -cellTextInset, 0);
        break;
    default:
        break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

int Look::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                    QStyleHintReturn* returned) const
{
    switch (hint) {
    case SH_Table_GridLineColor:
        if (isGrid(widget))
            return int(ink::gridLine.rgb());
        break;
    case SH_LineEdit_PasswordCharacter:
        return '*';
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returned);
}

int Look::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // drawFrame paints a line of one pixel around these widgets, and this reserves exactly that;
    // GridView::sizeHint gets it through frameWidth.
    if (metric == PM_DefaultFrameWidth && (qobject_cast<const QPlainTextEdit*>(widget) || isGrid(widget)))
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

/// The arrow of a crowded menu bar is one of our own icons: Qt's bitmap for it would have every installed
/// image reader loaded, at each start, to find out what it is. The buttons of a window's title are read once
/// each; Fusion reads their pictures afresh for every window that opens.
QIcon Look::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton)
        return icon("siguiente");
    // The range runs from SP_TitleBarMinButton to SP_TitleBarNormalButton, both included, and the
    // first maps to index 0, so m_titleButtons needs a place for each value between them.
    if (which < SP_TitleBarMinButton || which > SP_TitleBarNormalButton)
        return QProxyStyle::standardIcon(which, option, widget);
    QIcon& titleButton = m_titleButtons[which - SP_TitleBarMinButton];
    // The option and widget of the first request decide the icon for later ones as well. An icon
    // that came out null is asked for again the next time.
    if (titleButton.isNull())
        titleButton = QProxyStyle::standardIcon(which, option, widget);
    return titleButton;
}

} // namespace talmira
