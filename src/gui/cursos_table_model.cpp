/*
 * Keeps a copy of every CURSOST row, read from the table in CP1252 and turned into UTF-8 strings,
 * so the grid can show them without moving the table. An edit through setData first makes its row
 * the table's current one in edit mode, posting any edit pending on another row, then writes the
 * text back in CP1252 and rereads the row. post and cancel store or drop that pending edit, and
 * refresh cancels it and reloads every row.
 */
#include "gui/cursos_table_model.hpp"

#include <QColor>

#include "gui/data_grid.hpp"
#include "text/codepage.hpp"

namespace quimbo::gui {

namespace {

struct Column {
    const char* field;
    const char* title;
    bool editable;
};

// readCurrentRow, data, headerData and flags index this array by column number, so its four
// entries must stay in step with Values and the 4 in columnCount.
const Column kColumns[] = {
    {"CLAVE", "CÓD.SÉNECA", false},
    {"ESTUD", "ESTUDIOS", false},
    {"NIVEL", "NIVEL", true},
    {"CURSO", "CURSO", true},
};

}  // namespace

CursosTableModel::CursosTableModel(access::Table& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    refresh();
}

CursosTableModel::Values CursosTableModel::readCurrentRow() const {
    Values values;
    for (std::size_t c = 0; c < values.size(); ++c) {
        values[c] = QString::fromStdString(text::cp1252ToUtf8(table_.asText(kColumns[c].field)));
    }
    return values;
}

int CursosTableModel::fieldWidth(int column) const {
    for (const access::DbfField& field : table_.fields()) {
        if (field.name == kColumns[column].field) {
            return field.length;
        }
    }
    return 0;
}

int CursosTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CursosTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant CursosTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::BackgroundRole) {
        // Even rows (0, 2, 4...) get the lighter shade and odd rows the darker one.
        return QColor(index.row() % 2 == 0 ? 0xF0FBFF : 0xCFD9FE);
    }
    if (role == kFieldWidthRole) {
        return fieldWidth(index.column());
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant CursosTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= 4) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return QString::fromUtf8(kColumns[section].title);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags CursosTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.isValid() && kColumns[index.column()].editable) {
        base |= Qt::ItemIsEditable;
    }
    return base;
}

void CursosTableModel::editRow(int row) {
    // This row is already being edited, so there is nothing to post and no move to make.
    if (table_.editing() && table_.position() == row) {
        return;
    }
    post();
    // If the move fails, the row never enters edit mode and setData then returns false.
    if (table_.moveTo(row)) {
        table_.edit();
    }
}

bool CursosTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !kColumns[index.column()].editable) {
        return false;
    }
    editRow(index.row());
    if (!table_.editing()) {
        return false;
    }
    table_.setText(kColumns[index.column()].field,
                   text::utf8ToCp1252(value.toString().toStdString()));
    rows_[static_cast<std::size_t>(index.row())] = readCurrentRow();  // as stored: cut to width
    emit dataChanged(index, index);
    return true;
}

void CursosTableModel::post() {
    if (table_.editing()) {
        table_.post();
    }
}

void CursosTableModel::cancel() {
    if (!table_.editing()) {
        return;
    }
    // The position is taken before cancel so that, afterwards, the row's cached values can be read
    // back from the table as it now stands.
    const int row = table_.position();
    table_.cancel();
    if (row >= 0 && row < rowCount()) {
        rows_[static_cast<std::size_t>(row)] = readCurrentRow();
        emit dataChanged(this->index(row, 0), this->index(row, 3));
    }
}

void CursosTableModel::refresh() {
    beginResetModel();
    // A pending edit is dropped, not stored, before the rows are read again.
    if (table_.editing()) {
        table_.cancel();
    }
    rows_.clear();
    // After the loop the table stands at eof, so any later edit has to move it first, which
    // editRow does.
    for (table_.first(); !table_.eof(); table_.next()) {
        rows_.push_back(readCurrentRow());
    }
    endResetModel();
}

}  // namespace quimbo::gui
