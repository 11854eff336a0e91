#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Writes a song database into `dir` (two songs, the key counter and the given reference rows)
// and returns the connection string the data module opens it with.
QString makeSongDatabase(const QString &dir, const QList<QPair<QString, QString>> &refRows);

// The stored value of a reference row, read from the file while no program holds it.
QString storedReference(const QString &dir, const QString &code);

// Creates DM1 on the connection string (empty: no database), as start-up does.
void createDataModule(const QString &connectionString);
void destroyDataModule();
