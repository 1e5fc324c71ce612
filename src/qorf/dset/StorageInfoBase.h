#pragma once
// Where a dataset's values live: whether the file is a temporary one, and a
// reader (querier) of the values by step, index and time.

#include <memory>

namespace uvo {

class Dset;
class QuerierBase;

class StorageInfoBase {
 public:
  // Kept weakly: the dataset owns its storage info.
  explicit StorageInfoBase(const std::shared_ptr<Dset>& dset);
  virtual ~StorageInfoBase();
  StorageInfoBase(const StorageInfoBase&) = delete;
  StorageInfoBase& operator=(const StorageInfoBase&) = delete;

  virtual bool IsTemporary() const = 0;
  // A new reader on the dataset (an empty dataset pointer once it is gone).
  virtual std::shared_ptr<QuerierBase> CreateQuerier() = 0;

 protected:
  std::shared_ptr<Dset> LockDset() const { return m_dset.lock(); }

 private:
  std::weak_ptr<Dset> m_dset;
};

}  // namespace uvo
