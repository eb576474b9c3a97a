/*
 * Keeps a warning label in step with a plane type box, once at the start and then on each text
 * change.
 */
#include "main_window/plane_watcher.h"

#include "drop/plane_types.h"

#include <QComboBox>
#include <QLabel>

namespace tarvex::ui {

void refreshPlaneWarning(const QComboBox *planeType, QLabel *warning)
{
    if (const auto text = drop::planeWarning(planeType->currentText()))
        warning->setText(*text);
}

void watchPlaneType(QComboBox *planeType, QLabel *warning)
{
    // With the label as context, the connection ends when the label is destroyed.
    QObject::connect(planeType, &QComboBox::editTextChanged, warning,
                     [planeType, warning] { refreshPlaneWarning(planeType, warning); });
    refreshPlaneWarning(planeType, warning);
}

} // namespace tarvex::ui
