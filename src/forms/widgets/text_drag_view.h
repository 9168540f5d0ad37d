#pragma once

#include <QTreeWidget>

namespace talmira {

/// What the tree and the list share: items that the user cannot edit, and drags that carry plain text and
/// move nothing by themselves.
class TextDragView : public QTreeWidget {
    Q_OBJECT

public:
    void setDragDrop(bool source, bool target);

    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

signals:
    /// Text was dropped on a node or position; 0 when outside the items.
    void drop(int target, const QString& text);

protected:
    explicit TextDragView(QWidget* parent);

    virtual QString dragText() const = 0;
    /// The number by which the screen knows an item; 0 for null.
    virtual int numberOf(const QTreeWidgetItem* item) const = 0;

    QStringList mimeTypes() const override { return {"text/plain"}; }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    void dropEvent(QDropEvent* event) override;
};

} // namespace talmira
