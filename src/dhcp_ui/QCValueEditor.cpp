// QCValueEditor.cpp - the dialog in which the user edits the value of one option, as text in and text out.
#include "dhcp_ui/QCValueEditor.h"

#include "dhcp_ui/COptionAttributeConverter.h"
#include "dhcp_ui/QCAdvancedEditor.h"
#include "dhcp_ui/QCArtwork.h"
#include "dhcp_ui/QCBooleanEntry.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "dhcp_ui/QCIntegerEntry.h"
#include "dhcp_ui/QCTimespanEntry.h"
#include "dhcp_ui/QCTreeOperations.h"
#include "standard/CException.h"
#include "standard/CFileLoader.h"
#include "standard/CHexStore.h"
#include "standard/CIntegerReader.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>
#include <string>

namespace tav {

namespace {

// A text that starts with a square bracket counts as an expression. _setSingleValue keeps such a
// text on the string page instead of converting it for a typed page, so "[x]" on an integer
// property stays "[x]".
bool isExpression(const QString& text) {
    return text.startsWith(QLatin1Char('['));
}

/// A page with a widget on top and a spacer below.
QWidget* page(const char* name, QWidget* content) {
    // The content is added first and the expanding spacer after it, so the entry widget stays at
    // the top of its page however tall the dialog grows.
    auto* widget = new QWidget;
    widget->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(content);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    content->setParent(widget);
    return widget;
}

} // namespace

// m_advanced is created in the initialiser list because _setupUi places it in the outer layout. It
// is declared before m_attributes, so it is built first.
QCValueEditor::QCValueEditor(QWidget* parent, const CPropertyAttributes& attributes)
    : QDialog(parent), m_advanced(new QCAdvancedEditor(this)), m_attributes(attributes) {
    _setupUi();
    // The load-file button is hidden here, and _setupPage shows it again only for HexStore
    // properties.
    buttonLoadFile->hide();
    // The list has a single unlabelled column and no sorting. Values therefore keep the order in
    // which they were added or moved with Up and Down, and value() joins them in that order.
    m_advanced->treeMultiple->setColumnCount(1);
    m_advanced->treeMultiple->setHeaderLabels({QString()});
    m_advanced->treeMultiple->setSortingEnabled(false);
    m_advanced->treeMultiple->setMinimumWidth(m_advanced->buttonAdd->width());
    // m_multiple starts false, so setMultiview(false) below returns at once. The panel must be
    // hidden here, and the button keeps the "&Advanced>>" text from _setupUi until it is first
    // toggled.
    m_advanced->hide();

    connect(buttonMultiview, &QPushButton::clicked, this, &QCValueEditor::slotToggleMultiview);
    connect(m_advanced->buttonAdd, &QPushButton::clicked, this, &QCValueEditor::slotAdd);
    connect(m_advanced->buttonEdit, &QPushButton::clicked, this, &QCValueEditor::slotEdit);
    connect(m_advanced->buttonDelete, &QPushButton::clicked, this, &QCValueEditor::slotDelete);
    connect(m_advanced->toolUp, &QPushButton::clicked, this, &QCValueEditor::slotUp);
    connect(m_advanced->toolDown, &QPushButton::clicked, this, &QCValueEditor::slotDown);
    connect(m_advanced->treeMultiple, &QTreeWidget::currentItemChanged, this,
            &QCValueEditor::slotCurrentItemChanged);
    connect(m_advanced->treeMultiple, &QTreeWidget::itemSelectionChanged, this,
            &QCValueEditor::slotSelectionChanged);
    connect(m_advanced->treeMultiple, &QCETreeWidget::focus_change, this, &QCValueEditor::slotFocusChange);
    connect(buttonLoadFile, &QToolButton::clicked, this, &QCValueEditor::slotLoadBinaryFile);

    // The multiview button is visible only when the property takes several values.
    buttonMultiview->setVisible(m_attributes.multiple());
    setMultiview(false);
    // This runs last because it uses every widget built above. It may call setValue with the
    // default, and that call can switch to multiview.
    _setupPage();
}

QCValueEditor::~QCValueEditor() = default;

void QCValueEditor::_setupUi() {
    setObjectName(QStringLiteral("CValueEditor"));
    setWindowTitle(tr("Value"));
    setWhatsThis(tr("Enter a value"));
    setWindowModality(Qt::WindowModal);
    setSizeGripEnabled(true);
    resize(343, 190);

    // The side panel sits to the right of the dialog's own widgets and is shown or hidden with them.
    auto* outer = new QHBoxLayout(this);
    // The main widget holds the entry box, the hint and the button row. The side panel sits beside
    // it in the outer layout.
    auto* main = new QWidget(this);
    outer->addWidget(main);
    outer->addWidget(m_advanced);
    auto* grid = new QGridLayout(main);
    grid->setContentsMargins(0, 0, 0, 0);

    dataEntry = new QGroupBox(main);
    dataEntry->setObjectName(QStringLiteral("dataEntry"));
    auto* entryLayout = new QVBoxLayout(dataEntry);
    stackedWidget = new QStackedWidget(dataEntry);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    entryLayout->addWidget(stackedWidget);
    // The entry box and the hint span all five grid columns, which matches the button row: spacer,
    // OK, Cancel, multiview, spacer.
    grid->addWidget(dataEntry, 0, 0, 1, 5);
    labelHint = new QLabel(main);
    labelHint->setObjectName(QStringLiteral("labelHint"));
    labelHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labelHint->hide();
    grid->addWidget(labelHint, 1, 0, 1, 5);

    // Pages are added in the order of EPage: Boolean 0, Timespan 1, String 2, DateTime 3, Integer
    // 4, Float 5. _showPage and _singleValue use the enum value directly as the stack index, so
    // this order must not change.
    widgetBoolean = new QCBooleanEntry;
    widgetBoolean->setObjectName(QStringLiteral("widgetBoolean"));
    stackedWidget->addWidget(page("pageBoolean", widgetBoolean));
    widgetTimespan = new QCTimespanEntry;
    widgetTimespan->setObjectName(QStringLiteral("widgetTimespan"));
    stackedWidget->addWidget(page("pageTimespan", widgetTimespan));

    auto* textRow = new QWidget;
    auto* textLayout = new QHBoxLayout(textRow);
    textLayout->setContentsMargins(0, 0, 0, 0);
    lineEditString = new QLineEdit(textRow);
    lineEditString->setObjectName(QStringLiteral("lineEditString"));
    buttonLoadFile = new QToolButton(textRow);
    buttonLoadFile->setObjectName(QStringLiteral("buttonLoadFile"));
    buttonLoadFile->setText(QStringLiteral("..."));
    buttonLoadFile->setIcon(QCArtwork::icon(QStringLiteral("file-open")));
    textLayout->addWidget(lineEditString);
    textLayout->addWidget(buttonLoadFile);
    stackedWidget->addWidget(page("pageString", textRow));

    dateTimeEdit = new QDateTimeEdit;
    dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    stackedWidget->addWidget(page("pageDateTime", dateTimeEdit));
    spinBox = new QCIntegerEntry;
    spinBox->setObjectName(QStringLiteral("spinBox"));
    stackedWidget->addWidget(page("pageInteger", spinBox));
    doubleSpinBox = new QDoubleSpinBox;
    doubleSpinBox->setObjectName(QStringLiteral("doubleSpinBox"));
    stackedWidget->addWidget(page("pageFloat", doubleSpinBox));
    // The string page stays current until _setupPage shows the page native to the property type.
    stackedWidget->setCurrentIndex(PageString);

    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    buttonOK = new QPushButton(tr("&OK"), main);
    buttonOK->setObjectName(QStringLiteral("buttonOK"));
    grid->addWidget(buttonOK, 2, 1);
    buttonCancel = new QPushButton(tr("&Cancel"), main);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    grid->addWidget(buttonCancel, 2, 2);
    buttonMultiview = new QPushButton(tr("&Advanced>>"), main);
    buttonMultiview->setObjectName(QStringLiteral("buttonMultiview"));
    buttonMultiview->setWhatsThis(tr("Toggle between editing multiple and single values"));
    grid->addWidget(buttonMultiview, 2, 3);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);
    // OK goes through this class's accept() override so the value check runs first. Cancel goes
    // straight to QDialog::reject.
    connect(buttonOK, &QPushButton::clicked, this, &QCValueEditor::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Integer and UInteger share one page. Every other type not listed, Password and HexStore
// included, falls to the string page, and PageDateTime is never chosen here.
QCValueEditor::EPage QCValueEditor::_nativePage() const {
    switch (m_attributes.type().type()) {
    case CPropertyType::Boolean:
        return PageBoolean;
    case CPropertyType::Integer:
    case CPropertyType::UInteger:
        return PageInteger;
    case CPropertyType::Float:
        return PageFloat;
    case CPropertyType::Timespan:
        return PageTimespan;
    default:
        return PageString;
    }
}

void QCValueEditor::_showPage(EPage page) {
    stackedWidget->setCurrentIndex(page);
}

void QCValueEditor::_setupPage() {
    // The suffix is a blank followed by the unit, so a unit "s" gives " s". An empty unit still
    // yields a single blank.
    const QString suffix = QStringLiteral(" ") + QString::fromStdString(m_attributes.unit());
    switch (m_attributes.type().type()) {
    case CPropertyType::Boolean:
        widgetBoolean->radioTrue->setChecked(true);
        break;
    case CPropertyType::Integer:
        spinBox->setSuffix(suffix);
        // Signed and unsigned properties set different ranges on the same integer entry.
        spinBox->setSignedRange(m_attributes.signedMinimum(), m_attributes.signedMaximum());
        spinBox->setFocus();
        break;
    case CPropertyType::UInteger:
        spinBox->setSuffix(suffix);
        spinBox->setUnsignedRange(m_attributes.unsignedMinimum(), m_attributes.unsignedMaximum());
        spinBox->setFocus();
        break;
    case CPropertyType::Float:
        doubleSpinBox->setSuffix(suffix);
        doubleSpinBox->setRange(m_attributes.minimum(), m_attributes.maximum());
        doubleSpinBox->setFocus();
        break;
    case CPropertyType::Timespan:
        widgetTimespan->setFocus();
        break;
    case CPropertyType::Password:
        lineEditString->setEchoMode(QLineEdit::Password);
        lineEditString->setFocus();
        break;
    case CPropertyType::HexStore:
        buttonLoadFile->show();
        lineEditString->setFocus();
        break;
    case CPropertyType::String:
    case CPropertyType::Time:
    case CPropertyType::OidRef:
    case CPropertyType::IPAddress:
        lineEditString->setFocus();
        break;
    default:
        break;
    }
    // The page is shown before the default is applied, because setValue may replace it with the
    // string page or switch to multiview.
    _showPage(_nativePage());
    _showHint();
    buttonMultiview->setVisible(m_attributes.multiple());
    if (!m_attributes.defaultValue().empty())
        setValue(QString::fromStdString(m_attributes.defaultValue()));
}

// Walks the text one character at a time, tracking whether it is inside quotes and how deep it is
// in brackets. Quotes and brackets stay in the pieces, so a,"b,c",[d,e] gives a, "b,c" and [d,e].
// A trailing comma gives an empty last piece: "a," gives "a" and "".
QStringList QCValueEditor::splitValues(const QString& text) {
    QStringList pieces;
    QString piece;
    bool quoted = false;
    int brackets = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes a backslash copies the next character with it, so an escaped quote does
        // not end the quoted part.
        if (quoted && c == QLatin1Char('\\') && i + 1 < text.size()) {
            piece += c;
            piece += text[++i];
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            ++brackets;
        else if (!quoted && c == QLatin1Char(']') && brackets > 0)
            --brackets;
        else if (!quoted && brackets == 0 && c == QLatin1Char(',')) {
            pieces << piece;
            piece.clear();
            continue;
        }
        piece += c;
    }
    pieces << piece;
    return pieces;
}

// An empty text falls back to the default value. The list is cleared first so that values from an
// earlier call do not remain.
void QCValueEditor::setValue(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        trimmed = QString::fromStdString(m_attributes.defaultValue()).trimmed();
    m_advanced->treeMultiple->clear();
    const QStringList pieces = m_attributes.multiple() ? splitValues(trimmed) : QStringList{trimmed};
    // splitValues always returns at least one piece, so first() is defined. Only the whole text is
    // trimmed, so "1, 2" yields the list items "1" and " 2".
    if (pieces.size() < 2) {
        setMultiview(false);
        _setSingleValue(pieces.first());
        return;
    }
    setMultiview(true);
    for (const QString& piece : pieces)
        new QTreeWidgetItem(m_advanced->treeMultiple, {piece});
}

// Puts one value on the page native to the type. A value that page cannot hold unchanged is put on
// the string page instead, through onTextPage, which makes the function return early.
void QCValueEditor::_setSingleValue(const QString& value) {
    const QString text = value.trimmed();
    const EPage native = _nativePage();
    auto onTextPage = [&] {
        lineEditString->setText(text);
        _showPage(PageString);
    };
    // On the string page an expression needs no special case: the default branch sets the same
    // text.
    if (native != PageString && isExpression(text))
        return onTextPage();
    switch (native) {
    case PageBoolean: {
        // Exclusive radio buttons are switched by checking the other one, never by unchecking.
        const bool isTrue = text.isEmpty() || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        (isTrue ? widgetBoolean->radioTrue : widgetBoolean->radioFalse)->setChecked(true);
        break;
    }
    case PageInteger:
        // An empty text shows 0. If the entry refuses 0, the minimum is shown instead: a range of
        // 5..10 shows 5.
        if (text.isEmpty()) {
            if (!spinBox->setValueText(QStringLiteral("0")))
                spinBox->setValueText(spinBox->minimumText());
            break;
        }
        // A text the integer entry refuses goes to the string page. accept() then checks it as
        // typed instead of seeing a changed number.
        if (!spinBox->setValueText(text))
            return onTextPage();
        break;
    // Unlike the integer page, a text that is not a number shows 0.0 here, and QDoubleSpinBox
    // clamps the number into its range.
    case PageFloat: {
        bool ok = false;
        const double number = text.toDouble(&ok);
        doubleSpinBox->setValue(ok ? number : 0.0);
        break;
    }
    case PageTimespan: {
        // The word "infinite" is passed on as -1 seconds.
        if (text == QLatin1String("infinite")) {
            widgetTimespan->setSeconds(-1);
            break;
        }
        // A decimal number of seconds, blanks around it allowed.
        CIntegerReader::Reading reading;
        // The text is read as a whole 64-bit signed decimal number, and the reading is then taken
        // as its two's-complement value.
        const bool ok =
            CIntegerReader::readWhole(text.toStdString(), CIntegerReader::kDecimal.ofWidth(64, true),
                                      reading) == CIntegerReader::Fault::None;
        const auto seconds = static_cast<int64_t>(reading.twosComplement());
        // A non-empty text that is not a decimal number, is negative, or has more than INT_MAX
        // hours goes to the string page. 7200 shows as 7200 seconds. An empty text shows 0.
        if (!text.isEmpty() && (!ok || seconds < 0 || seconds / 3600 > INT_MAX))
            return onTextPage();
        widgetTimespan->setSeconds(ok ? seconds : 0);
        break;
    }
    default:
        lineEditString->setText(text);
        break;
    }
    // The native page is reached only when the typed page took the value; every early return above
    // leaves the string page showing.
    _showPage(native);
}

// Reads the page currently shown, not the native one. A value that fell back to the string page is
// therefore returned exactly as typed. cleanText drops the unit suffix.
QString QCValueEditor::_singleValue() const {
    switch (stackedWidget->currentIndex()) {
    case PageBoolean:
        return widgetBoolean->radioTrue->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    case PageInteger:
        return spinBox->cleanText();
    case PageFloat:
        return doubleSpinBox->cleanText();
    case PageTimespan:
        // The infinite box overrides any seconds that are entered.
        if (widgetTimespan->checkInfinite->isChecked())
            return QStringLiteral("infinite");
        return QString::number(widgetTimespan->seconds());
    default:
        return lineEditString->text();
    }
}

// List items are joined with bare commas, so items "1" and "2" give "1,2". In multiview, an empty
// list gives the page's own value.
QString QCValueEditor::value() const {
    if (!m_multiple)
        return _singleValue();
    QString result;
    const QTreeWidget* list = m_advanced->treeMultiple;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += list->topLevelItem(i)->text(0);
    }
    return result.isEmpty() ? _singleValue() : result;
}

// Repeated calls with the same state return at once. While the panel is shown, Add becomes the
// default button, so Enter adds the page value to the list.
void QCValueEditor::setMultiview(bool on) {
    if (on == m_multiple)
        return;
    m_multiple = on;
    buttonMultiview->setText(on ? tr("<<&Single") : tr("&Multiple>>"));
    m_advanced->setVisible(on);
    buttonOK->setDefault(!on);
    m_advanced->buttonAdd->setDefault(on);
}

// The panel's visibility is set again after the base show so that it matches m_multiple.
void QCValueEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_advanced->setVisible(m_multiple);
}

void QCValueEditor::slotToggleMultiview(bool) {
    setMultiview(!m_multiple);
}

// An empty page value is not added. After adding, the page is reset to its empty state: 0 or the
// minimum for integers, true, 0 seconds, or empty text.
void QCValueEditor::slotAdd() {
    const QString single = _singleValue();
    if (single.isEmpty())
        return;
    new QTreeWidgetItem(m_advanced->treeMultiple, {single});
    _setSingleValue(QString());
}

// Moves the first selected value back onto the page and removes it from the list. The neighbour is
// selected while the item is still in the tree.
void QCValueEditor::slotEdit() {
    QTreeWidgetItem* item = firstSelected(m_advanced->treeMultiple, 0);
    if (!item)
        return;
    _setSingleValue(item->text(0));
    selectNeighbour(item);
    delete item;
}

// Removes every selected item. The first one is deleted last, after its neighbour has been
// selected.
void QCValueEditor::slotDelete() {
    QList<QTreeWidgetItem*> selected =
        itemList(m_advanced->treeMultiple, 0, QTreeWidgetItemIterator::Selected);
    if (selected.isEmpty())
        return;
    while (selected.size() > 1)
        delete selected.takeLast();
    selectNeighbour(selected.first());
    delete selected.first();
}

void QCValueEditor::slotUp() {
    moveSelectedUp(m_advanced->treeMultiple);
}

void QCValueEditor::slotDown() {
    moveSelectedDown(m_advanced->treeMultiple);
}

// Delete, Edit, Up and Down depend on a current item existing. Add is always enabled.
void QCValueEditor::slotCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*) {
    const bool has = current != nullptr;
    m_advanced->buttonDelete->setEnabled(has);
    m_advanced->buttonEdit->setEnabled(has);
    m_advanced->toolUp->setEnabled(has);
    m_advanced->toolDown->setEnabled(has);
    m_advanced->buttonAdd->setEnabled(true);
}

// Selection and focus changes both reapply the button states for the tree's current item.
void QCValueEditor::slotSelectionChanged() {
    slotCurrentItemChanged(m_advanced->treeMultiple->currentItem(), nullptr);
}

void QCValueEditor::slotFocusChange(QFocusEvent*, QWidget*) {
    slotCurrentItemChanged(m_advanced->treeMultiple->currentItem(), nullptr);
}

// A cancelled file dialog returns an empty path, and nothing is loaded.
void QCValueEditor::slotLoadBinaryFile() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Open binary file"), QDir::currentPath(),
                                                      tr("All files (*.* *)"));
    if (path.isEmpty())
        return;
    loadBinaryFile(path);
}

bool QCValueEditor::loadBinaryFile(const QString& path) {
    // The reader refuses a file in the words Open and Import tell it in.
    std::string bytes;
    try {
        // QFile::encodeName turns the path into the local 8-bit file-name encoding that the loader
        // expects.
        bytes = CFileLoader::load(QFile::encodeName(path).toStdString(), static_cast<size_t>(kMaxLoadSize));
    } catch (CException& e) {
        _reportError(QString::fromStdString(e.text()));
        return false;
    }
    // The loaded bytes become hex text joined by "-". That text is placed on the page through
    // _setSingleValue.
    const CHexStore hex(bytes.data(), bytes.size(), "-", bytes.size());
    _setSingleValue(QString::fromStdString(hex.string()));
    return true;
}

// The hint is rebuilt at once, so the setter can be called before or after the dialog is shown.
void QCValueEditor::setExample(const QString& example) {
    m_example = example;
    _showHint();
}

void QCValueEditor::setLength(const QString& length) {
    m_length = length;
    _showHint();
}

// The hint shows, in this order, the range, the length and the example, one per line. The label is
// hidden when none of these exists.
void QCValueEditor::_showHint() {
    QStringList lines;
    const std::string range = COptionAttributeConverter::rangeText(m_attributes);
    if (!range.empty())
        lines << tr("Range: %1").arg(QString::fromStdString(range));
    if (!m_length.isEmpty())
        lines << tr("Length: %1").arg(m_length);
    if (!m_example.isEmpty())
        lines << tr("Example: %1").arg(m_example);
    labelHint->setText(lines.join(QLatin1Char('\n')));
    labelHint->setVisible(!lines.isEmpty());
}

// Without a custom check, checkRange throws on a value outside the bounds. A custom check either
// throws or reports the problem itself and returns false. In every refusal the dialog stays open.
void QCValueEditor::accept() {
    try {
        if (!m_check)
            COptionAttributeConverter::checkRange(m_attributes, value().toStdString());
        else if (!m_check(this, value().toStdString()))
            return;
    } catch (CException& e) {
        _reportError(QString::fromStdString(e.text()));
        return;
    }
    QDialog::accept();
}

// A report callback set by the caller replaces the critical message box.
void QCValueEditor::_reportError(const QString& text) {
    if (m_report) {
        m_report(this, text);
        return;
    }
    QMessageBox::critical(this, tr("Error"), text, QMessageBox::Ok);
}

} // namespace tav
