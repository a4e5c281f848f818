// QCOptionSelector.cpp - the dialog that picks the definition of an option to insert below a container.
#include "app/QCOptionSelector.h"

#include "app/COptionItem.h"
#include "app/QCProgramArtwork.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionLookup.h"
#include "docsis_base/CDocsisContext.h"
#include "standard/CException.h"

#include <QHeaderView>

namespace tav {

namespace {

// The wildcard type of the instance count: options of every type count.
const int32_t kAnyType = OPTION_UNKNOWN;

bool isContainerType(const COptionType& type) {
    const int32_t id = type.type();
    return id == OPTION_SUBENCODED || id == OPTION_TOPENCODED || id == OPTION_FIXED_OFFSET;
}

QStringList rowTexts(const COptionAttributes& definition) {
    return {QString::fromStdString(definition.tagPath().string()), QString::fromStdString(definition.name())};
}

using Iterator = COptionLookup::const_iterator;

/// Adds the definitions one level below the container row's path that follow it in key order, each
/// greyed (a sub-option can only be chosen once its container exists); returns where the walk goes on.
Iterator addChildren(COptionItem* parent, const CTagPath& parentPath, Iterator at, Iterator end) {
    while (at != end) {
        const COptionAttributes& definition = *at->second.get();
        // The key order puts a path's extensions right after it; a deeper path that does not begin with
        // the container's (its own parent is not defined) belongs to another branch.
        if (definition.tagPath().size() != parentPath.size() + 1 ||
            !definition.tagPath().isChildOf(parentPath))
            return at;
        const bool container = isContainerType(definition.type());
        QStringList texts = rowTexts(definition);
        texts << QString();
        auto* row = new COptionItem(container, parent, texts);
        row->setIcon(0, QCProgramArtwork::optionIcon());
        row->setFlags(row->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        const CTagPath path = definition.tagPath();
        ++at;
        if (container)
            at = addChildren(row, path, at, end);
    }
    return at;
}

} // namespace

QCOptionSelector::QCOptionSelector(QWidget* parent, CDocsisContext* context, const CTagPath& parentPath,
                                   CGeneralPtr<COption> rootOption)
    : QDialog(parent), m_context(nullptr), m_rootOption(std::move(rootOption)) {
    setupUi(this);
    m_parentPath = parentPath;
    m_context = context;

    listOptions->setHeaderLabels({tr("Tag"), tr("Name")});
    listOptions->header()->setSortIndicatorShown(true);
    listOptions->sortByColumn(0, Qt::AscendingOrder);
    listOptions->setSortingEnabled(true);
    listOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    listOptions->setAllColumnsShowFocus(true);
    listOptions->setRootIsDecorated(true);
    connect(listOptions, &QTreeWidget::itemSelectionChanged, this, &QCOptionSelector::slotSelectionChanged);
    connect(listOptions, &QTreeWidget::itemDoubleClicked, this, &QCOptionSelector::slotDoubleClicked);
    connect(buttonOK, &QPushButton::clicked, this, &QCOptionSelector::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QCOptionSelector::reject);

    if (m_context != nullptr)
        _fill();
}

void QCOptionSelector::_fill() {
    listOptions->clear();
    editDescription->setText(QString());
    try {
        const CGeneralPtr<COptionLookup> lookup = m_context->mediator()->optionLookup();
        Iterator at = lookup->begin();
        const Iterator end = lookup->end();
        while (at != end) {
            const COptionAttributes& definition = *at->second.get();
            const CTagPath path = definition.tagPath();
            if (!path.isChildOf(m_parentPath) ||
                definition.userDefinable().state() == CUserDefinable::DISALLOWED) {
                ++at;
                continue;
            }
            const bool container = isContainerType(definition.type());
            auto* row = new COptionItem(container, listOptions, rowTexts(definition));
            row->setIcon(0, QCProgramArtwork::optionIcon());
            const int32_t maximum = definition.maxInstances();
            if (maximum != 0 && m_rootOption.isValid() &&
                m_rootOption->instanceCount(path, kAnyType) >= static_cast<uint32_t>(maximum))
                row->setFlags(row->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            ++at;
            if (container)
                at = addChildren(row, path, at, end);
        }
    } catch (CException& e) {
        _showFailure(e.text());
    }
}

CGeneralPtr<COptionAttributes> QCOptionSelector::_selectedDefinition() const {
    const QList<QTreeWidgetItem*> selected = listOptions->selectedItems();
    if (selected.isEmpty() || m_context == nullptr)
        return CGeneralPtr<COptionAttributes>();
    const CTagPath path(selected.first()->text(0).toStdString());
    return m_context->mediator()->optionLookup()->locate(path, CVendorID(0), true);
}

void QCOptionSelector::_showFailure(const std::string& text) {
    editDescription->setHtml(
        QStringLiteral("<font color=red>%1</font>").arg(QString::fromStdString(text).toHtmlEscaped()));
}

void QCOptionSelector::slotSelectionChanged() {
    try {
        const CGeneralPtr<COptionAttributes> definition = _selectedDefinition();
        if (!definition.isValid())
            return;
        // Escaped, so that a description with "<" or "&" shows as written.
        editDescription->setHtml(QStringLiteral("<font color=navy>%1</font>")
                                     .arg(QString::fromStdString(definition->description()).toHtmlEscaped()));
        buttonOK->setEnabled(true);
    } catch (CException& e) {
        _showFailure(e.text());
    }
}

void QCOptionSelector::slotDoubleClicked(QTreeWidgetItem* item, int /*column*/) {
    if (item == nullptr || item->childCount() > 0)
        return;
    accept();
}

void QCOptionSelector::accept() {
    try {
        const CGeneralPtr<COptionAttributes> definition = _selectedDefinition();
        if (!definition.isValid())
            return;
        m_definition = *definition.get();
    } catch (CException& e) {
        // The dialog stays open: the user can pick another row or cancel.
        _showFailure(e.text());
        return;
    }
    QDialog::accept();
}

} // namespace tav
