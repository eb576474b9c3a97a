/*
 * Builds a word-wrapping label that its parent widget owns and deletes.
 */
#include "reference_windows/label_style.h"

#include <QLabel>
#include <QString>

namespace tarvex::ui {

QLabel *makeWrappedLabel(QWidget *parent, const char *objectName, const QString &text,
                         const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    // Without this QLabel guesses the format, and text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    label->setGeometry(geometry);
    return label;
}

} // namespace tarvex::ui
