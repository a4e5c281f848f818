// QCNewFile.cpp - the "File Type" dialog: the user picks the spec of a new or imported document.
#include "app/QCNewFile.h"

namespace tav {

QCNewFile::QCNewFile(QWidget* parent) : QDialog(parent) {
    setupUi(this);
}

} // namespace tav
