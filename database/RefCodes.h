#pragma once

#include <QString>

namespace plat {
class DataSet;
}

// The reference table VLRef as both programs read it: a code is located without regard to
// case (whole value), and a stored value loses its leading and trailing blanks.
bool locateCode(plat::DataSet &query, const QString &code);
QString referenceValue(plat::DataSet &query);
