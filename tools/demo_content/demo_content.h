#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class Mat34;
class ValDir;

// Our own demo content: the furniture catalogue a salesperson can demonstrate with, and the files
// the program needs beside it. Everything is written through the real value tree and ddval files
// and is deterministic: two runs give the same bytes.

struct DemoOptions
{
    // 0 writes the demo catalogue as it is; a larger number adds generated variants until the
    // catalogue holds that many modules (for benchmarks). Fewer than DemoModuleCount() is refused.
    int modules = 0;
    // Writes the catalogue with defects, "broken.base", instead of "demo.base".
    bool broken = false;
};

// First word of "content.v".
extern const char* const DemoContentVersion;

// The catalogue's file name in the content folder for the options.
QString DemoCatalogueFileName(const DemoOptions& options);
// Modules of the demo catalogue without variants.
int DemoModuleCount();

// Everything: the catalogue, "content.v" and "dealer.info", in outDir (made when missing).
bool WriteDemoContent(const QString& outDir, const DemoOptions& options, QString* error);
bool WriteDemoCatalogue(const QString& outDir, const DemoOptions& options, QString* error);
bool WriteContentVersion(const QString& outDir, QString* error);
// The dealer's data "dealer.info".
bool WriteDemoDealer(const QString& outDir, QString* error);

// The catalogue tree itself, for tests and benchmarks that keep it in memory; null with the
// reason when the options cannot be met.
std::unique_ptr<ValDir> BuildDemoCatalogue(const DemoOptions& options, QString* error);

// The text into *error, where the caller asked for one.
void SetError(QString* error, const QString& text);

// A module of the demo catalogue as placed in a room: its path, its configuration (the basic one
// when empty) and its transform.
struct DemoPlacement
{
    QString path;
    QString config;
    const Mat34* world = nullptr;
};
// The picture of a furnished room that a project keeps for the open dialog's preview, drawn as
// the catalogue's photos are (PNG, width in pixels). Empty when a placement names no module.
QByteArray DemoRoomPreviewPng(const std::vector<DemoPlacement>& placements, int width);
