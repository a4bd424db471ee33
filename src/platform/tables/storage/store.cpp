#include "platform/tables/storage/store.hpp"

namespace tables {
namespace {

const TableFiles& withTableOpen(TableFiles& files) {
    if (!files.table)
        files.openTable();
    return files;
}

} // namespace

void TableFiles::openMemos() {
    if (!memos)
        memos = system.open(memoPath(), Access::Update, sharing);
}

Store::Store(TableFiles& files)
    : files_(withTableOpen(files)), records_(files_.path, *files_.table, files_.patience) {
    if (layout().hasMemos()) {
        files.openMemos();
        files_.memos = files.memos;
        memos_.emplace(files_.memoPath(), *files_.memos);
        memos_->judge(files_.patience);
    }
    mendTornRecords();
    records_.judge();
}

bool Store::writable() const {
    return files_.table->writable() && (!files_.memos || files_.memos->writable());
}

void Store::scan(RecordNumber first, RecordNumber last, const Visitor& visit) {
    records_.scan(first, last,
                  [&](RecordNumber record, std::string_view bytes) { visit(record, view(bytes)); });
}

void Store::mendTornRecords() {
    OverwriteNote::mend(files_.system, files_.path, *files_.table, deadAppend());
}

DeadAppend Store::deadAppend() {
    return [this](const Appending& appending) {
        const HeaderLock header = records_.lockHeader(Patience(0));
        if (header)
            records_.finishDeadAppend(appending.counted, appending.appended);
        return static_cast<bool>(header);
    };
}

} // namespace tables
