// QCOptionSelector.cpp - the dialog that picks the definition of an option to insert below a container.
#include "app/QCOptionSelector.h"

#include "app/COptionItem.h"
#include "app/QCProgramArtwork.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionLookup.h"
#include "docsis_base/CDocsisContext.h"
#include "standard/CException.h"

#include <QHeaderView>

namespace tav {

namespace {

QStringList rowTexts(const COptionAttributes& definition) {
    return {QString::fromStdString(definition.tagPath().string()), QString::fromStdString(definition.name())};
}

/// Adds, greyed, what a container of the definition could hold (a sub-option can only be chosen once its
/// container exists), down to the last level.
void addPreview(COptionItem* parent, const COptionAttributes& definition, const CDocumentRules& rules) {
    for (const CGeneralPtr<COptionAttributes>& child :
         rules.definitionsBelow(definition.tagPath(), definition.vendorId())) {
        const bool container = child->type().isContainer();
        auto* row = new COptionItem(container, parent, rowTexts(*child.get()) << QString());
        row->setIcon(0, QCProgramArtwork::optionIcon());
        row->setFlags(row->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        if (container)
            addPreview(row, *child.get(), rules);
    }
}

} // namespace

QCOptionSelector::QCOptionSelector(QWidget* parent, CDocsisContext* context, CGeneralPtr<COption> container,
                                   CGeneralPtr<COption> rootOption)
    : QDialog(parent), m_context(context), m_container(std::move(container)),
      m_rootOption(std::move(rootOption)) {
    setupUi(this);

    listOptions->setHeaderLabels({tr("Tag"), tr("Name")});
    listOptions->header()->setSortIndicatorShown(true);
    listOptions->sortByColumn(0, Qt::AscendingOrder);
    listOptions->setSortingEnabled(true);
    listOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    listOptions->setAllColumnsShowFocus(true);
    listOptions->setRootIsDecorated(true);
    connect(listOptions, &QTreeWidget::itemSelectionChanged, this, &QCOptionSelector::slotSelectionChanged);
    connect(listOptions, &QTreeWidget::currentItemChanged, this, &QCOptionSelector::slotSelectionChanged);
    connect(listOptions, &QTreeWidget::itemDoubleClicked, this, &QCOptionSelector::slotDoubleClicked);
    connect(buttonOK, &QPushButton::clicked, this, &QCOptionSelector::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QCOptionSelector::reject);

    if (m_context != nullptr && m_rootOption.isValid())
        _fill();
}

void QCOptionSelector::_fill() {
    listOptions->clear();
    m_definitions.clear();
    editDescription->setText(QString());
    try {
        const CDocumentRules rules(*m_context->mediator()->optionLookup().get(), m_rootOption.get());
        const COption* container = m_container.isValid() ? m_container.get() : m_rootOption.get();
        for (const auto& [definition, full] : rules.choices(container)) {
            const bool isContainer = definition->type().isContainer();
            auto* row = new COptionItem(isContainer, listOptions, rowTexts(*definition.get()));
            row->setIcon(0, QCProgramArtwork::optionIcon());
            // Counted in the container the option would go into, as Paste counts.
            if (full)
                row->setFlags(row->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            else
                m_definitions[row] = definition;
            if (isContainer)
                addPreview(row, *definition.get(), rules);
        }
    } catch (CException& e) {
        _showFailure(e.text());
    }
}

CGeneralPtr<COptionAttributes> QCOptionSelector::_selectedDefinition() const {
    // The highlighted row is the one the user sees chosen, whether the mouse or the keys moved there.
    const auto found = m_definitions.find(listOptions->currentItem());
    return found != m_definitions.end() ? found->second : CGeneralPtr<COptionAttributes>();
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
