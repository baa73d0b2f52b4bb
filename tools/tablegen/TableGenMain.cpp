// Builds the game's table files from their CSV sources:
//   marblemob_tablegen --source content/tables --out <streaming-assets folder>
// writes <out>/Config/<table>.bytes for every table the game loads.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "game/tool/FileHelper.h"
#include "tools/tablegen/TableBuilder.h"
#include "tools/tablegen/TableSchema.h"
#include "tools/tablegen/TableWriter.h"

namespace {

namespace fs = std::filesystem;

// Written beside the target and renamed over it, so that an interrupted build never leaves a torn table.
bool WriteTable(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    // The temporary file sits in the target's own folder, which keeps the rename within one file
    // system, where it can replace the old table in a single step.
    const fs::path temporary = target.string() + ".part";
    if (!game::FileHelper::WriteAllBytes(temporary.string(), bytes)) {
        return false;
    }
    std::error_code error;
    // With the error_code argument a failed move is logged and returned as false instead of thrown
    // out of main.
    fs::rename(temporary, target, error);
    if (error) {
        engine::Log::Error("cannot move {} into place: {}", target.string(), error.message());
        return false;
    }
    return true;
}

// Takes one table from CSV text through TableBuilder and TableWriter to disk, stopping at the
// first step that fails. The target is touched only by the final rename, so a source with errors
// leaves the table of an earlier build in place.
bool BuildTable(const tools::TableSchema& schema, const fs::path& sourceDir, const fs::path& outDir) {
    const fs::path source = sourceDir / (std::string(schema.tableName) + ".csv");
    const auto text = game::FileHelper::ReadText(source.string());
    if (!text) {
        return false;
    }
    const auto table = tools::TableBuilder::Build(schema, *text, source.string());
    if (!table) {
        return false;
    }
    const fs::path target = outDir / "Config" / (std::string(schema.tableName) + ".bytes");
    const auto bytes = tools::TableWriter::Write(*table);
    if (!WriteTable(target, bytes)) {
        return false;
    }
    engine::Log::Info("{}: {} rows, {} bytes", target.string(), table->rows.size(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Builds the game's table files from their CSV sources");
    std::string sourceDir;
    std::string outDir;
    app.add_option("--source", sourceDir, "folder holding <table>.csv for every table")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", outDir, "streaming-assets folder; the tables go to its Config/ folder")
        ->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives here as a ParseError; exit prints the fitting text and
        // returns the process code, 0 for help.
        return app.exit(error);
    }

    bool ok = true;
    for (const tools::TableSchema& schema : tools::TableSchema::All()) {
        // BuildTable stands on the left of && so that it runs even after an earlier table failed;
        // one run then reports the problems of every table, and a single failure still makes the
        // exit code 1.
        ok = BuildTable(schema, sourceDir, outDir) && ok;
    }
    return ok ? 0 : 1;
}
