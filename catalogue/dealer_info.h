#pragma once

#include "ddval_file.h"

#include <QString>

class ValDir;

// The dealer's own data ("dealer.info", subtype "dealer"), kept loaded for the whole run so that
// the price of every furniture line finds the dealer's coefficient without opening the file.
// LoadDealerInfo replaces the tree; the main window calls it after the catalogue has loaded and
// after the dealer dialog has saved the file.

// The loaded tree, owned here; null until a load succeeds.
extern ValDir* g_dealerInfo;
// Its folder "line_prices": one UnicodeString per decoded line name holding the coefficient as
// text. Null without dealer data or without that folder. Never keep it across a reload.
extern ValDir* g_linePrices;

// Reads a dealer data file as every reader of the program reads it: of a folder given twice, the
// file's first, told (DDValFile::KeepFirstFolders). A new tree the caller owns, or null after a
// logged warning.
ValDir* LoadDealerFile(const QString& path, DDValFile::Status* status = nullptr);

// Frees the loaded tree and loads "dealer.info" from the current folder. status says what is
// wrong with the file; a file whose checksum does not match is still used.
void LoadDealerInfo(DDValFile::Status* status = nullptr);
// The same from another file (tools, tests).
void LoadDealerInfo(const QString& path, DDValFile::Status* status = nullptr);
// Writes tree to path as dealer data. keepOld first copies the file at path to path + ".bak", for
// a file that could not be read and that the user has not yet lost. On failure returns false and
// the message for the user; the file at path is then as it was.
bool SaveWithBackup(const QString& path, const ValDir* tree, bool keepOld, QString* message);
// Frees the loaded tree; both globals become null.
void ClearDealerInfo();
