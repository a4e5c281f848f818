// QCNewFile.h - the "File Type" dialog: the user picks the spec of a new or imported document.
#pragma once

#include "ui_CNewFile.h"

#include <QDialog>

namespace tav {

/// The commands fill the public combo box `comboFileType` with the loaded spec names, make the
/// proposed one current, run the dialog and read the current text when it is accepted; the dialog
/// itself knows nothing of specs.
class QCNewFile : public QDialog, public Ui::CNewFile {
    Q_OBJECT

public:
    explicit QCNewFile(QWidget* parent);
};

} // namespace tav
