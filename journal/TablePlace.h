#pragma once
// Keeps the teacher's place in a table while its model changes: when the
// files change, the first row shown stays the first row shown; after a sort
// or a filter the current row is scrolled into view. The selection itself
// follows its records through the model's persistent indexes.

class QTableView;

namespace journal {

// Call once the table has its model.
void keepPlace(QTableView* table);

} // namespace journal
