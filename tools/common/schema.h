#pragma once

#include <QString>

namespace vltools {

// The text of a schema file of database/schema/, compiled into the tool as ":/schema/<name>".
QString schemaText(const QString &fileName);

} // namespace vltools
