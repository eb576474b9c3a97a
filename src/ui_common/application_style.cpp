#include "ui_common/application_style.h"

#include <QApplication>
#include <QFont>

namespace tarvex::ui {

void applyApplicationStyle(QApplication &app)
{
    // Liberation Sans has the widths of Arial, so the layout fits the same on Windows.
    QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8);
    app.setFont(font);
}

} // namespace tarvex::ui
