#include "forms/widgets/text_drag_view.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace talmira {

TextDragView::TextDragView(QWidget* parent) : QTreeWidget(parent)
{
    setEditTriggers(NoEditTriggers);
    setUniformRowHeights(true);
    setIconSize({20, 20});
    // Marks the item under the pointer as the target, never the gap between two.
    setDragDropOverwriteMode(true);
}

void TextDragView::setDragDrop(bool source, bool target)
{
    setDragEnabled(source);
    setAcceptDrops(target);
    viewport()->setAcceptDrops(target);
}

QMimeData* TextDragView::mimeData(const QList<QTreeWidgetItem*>&) const
{
    auto* data = new QMimeData;
    data->setText(dragText());
    return data;
}

void TextDragView::dropEvent(QDropEvent* event)
{
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Later, because the screen may answer with a box, and the drag still holds the mouse.
    QTimer::singleShot(0, this,
                       [this, target = numberOf(itemAt(event->position().toPoint())),
                        text = event->mimeData()->text()] { emit drop(target, text); });
}

} // namespace talmira
