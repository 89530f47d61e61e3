/*
 * Gives the tests a store whose lower layers count calls, record arguments and return scripted
 * errors. The switches and records are public members, set and read directly between calls. A
 * scripted refusal returns before the emulated layer is reached, so that layer's state still shows
 * what is really held. Going through inner instead bypasses both the counters and the scripts.
 * Layers joins the two scripted layers to one Store and adds the creation and emptiness checks the
 * tests share.
 */
#pragma once

// Memory layers for the store's tests: they pass every call on to the
// emulated layers and can be told to refuse some of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "store/expanded_memory.h"
#include "store/memory_blocks.h"
#include "store/record_array.h"
#include "store/store.h"

namespace store {

class ScriptedExpandedMemory final : public ExpandedMemoryManager {
 public:
  explicit ScriptedExpandedMemory(ExpandedMemorySettings settings = {}) : inner(settings) {}

  bool deviceReady() override {
    // Counted before the answer is known, so looks that find no device are included.
    ++deviceChecks;
    return inner.deviceReady();
  }
  EmsStatus getVersion(std::uint8_t& version) override { return inner.getVersion(version); }
  EmsStatus getPageFrame(std::uint16_t& segment) override {
    // A refusal leaves segment untouched.
    if (pageFrameStatus != kEmsOk) return pageFrameStatus;
    return inner.getPageFrame(segment);
  }
  EmsStatus allocatePages(std::uint16_t pages, std::uint16_t& handle) override {
    if (allocateStatus != kEmsOk) return allocateStatus;
    return inner.allocatePages(pages, handle);
  }
  EmsStatus mapPage(std::uint16_t handle, std::uint16_t logicalPage,
                    std::uint8_t physicalPage) override {
    // Failed calls count as well, so with failMapCall at 3 the third call fails and the fourth
    // goes through.
    ++mapCalls;
    // failMapsFrom needs its own test for 0, because a plain comparison would then be true for
    // each call. failMapCall needs none, as the counter is at least 1 here.
    if (mapCalls == failMapCall || (failMapsFrom != 0 && mapCalls >= failMapsFrom)) {
      return kEmsHardwareMalfunction;
    }
    return inner.mapPage(handle, logicalPage, physicalPage);
  }
  EmsStatus deallocatePages(std::uint16_t handle) override {
    // Recorded before the script is consulted, so refused handles appear too, in the order they
    // were asked for.
    deallocated.push_back(handle);
    auto scripted = deallocateStatus.find(handle);
    // The emulated manager does not hear of a scripted refusal, so the handle stays open there.
    if (scripted != deallocateStatus.end()) return scripted->second;
    return inner.deallocatePages(handle);
  }
  std::uint8_t* frameAddress(std::uint16_t offset) override { return inner.frameAddress(offset); }

  EmulatedExpandedMemory inner;
  int deviceChecks = 0;
  EmsStatus pageFrameStatus = kEmsOk;
  EmsStatus allocateStatus = kEmsOk;  // anything else refuses every allocation
  int mapCalls = 0;
  int failMapCall = 0;                                  // this map call (counting from 1) fails
  int failMapsFrom = 0;                                 // this and every later map call fails
  std::map<std::uint16_t, EmsStatus> deallocateStatus;  // scripted refusals
  std::vector<std::uint16_t> deallocated;               // every handle asked
};

class ScriptedMemoryBlocks final : public MemoryBlocks {
 public:
  explicit ScriptedMemoryBlocks(ConventionalMemorySettings settings = {}) : inner(settings) {}

  DosError allocate(std::uint32_t paragraphs, std::uint32_t& segment) override {
    // Recorded whether or not it is granted, which makes a retry visible as a second entry.
    requests.push_back(paragraphs);
    return inner.allocate(paragraphs, segment);
  }
  DosError release(std::uint32_t segment) override { return inner.release(segment); }
  std::uint8_t* address(std::uint32_t segment) override { return inner.address(segment); }
  std::uint64_t heapFreeBytes() override { return inner.heapFreeBytes(); }
  void heapGiveBack(std::uint64_t bytes) override { inner.heapGiveBack(bytes); }

  EmulatedConventionalMemory inner;
  std::vector<std::uint32_t> requests;  // paragraphs of every allocation asked
};

// A store on scripted layers.
struct Layers {
  explicit Layers(ExpandedMemorySettings expanded = {},
                  ConventionalMemorySettings conventional = {})
      : ems(expanded), blocks(conventional), st(ems, blocks) {}

  // Returns what CreateArray returns, a handle or a negative code. Without a template a null
  // pointer is passed on.
  int Create(std::uint32_t size, std::uint32_t count, std::int16_t kind,
             const void* templateElement = nullptr) {
    ArrayRequest request;
    request.elementSize = size;
    request.count = count;
    request.memoryKind = kind;
    return CreateArray(st, request, templateElement);
  }

  // Nothing held anywhere and every slot free.
  void ExpectNothingHeld(const std::string& name) {
    EXPECT_EQ(st.BlocksHeld(), 0) << name;
    EXPECT_EQ(st.ExpandedHandlesHeld(), 0) << name;
    // The emulated layers are asked as well as the store's lists: memory dropped from a list but
    // never released would show up only here.
    EXPECT_EQ(blocks.inner.blocksHeld(), 0u) << name;
    EXPECT_EQ(ems.inner.openHandles(), 0u) << name;
    for (int k = 1; k <= kSlotCount; ++k) {
      EXPECT_EQ(st.slot(k).kind, kFreeSlot) << name << " slot " << k;
      EXPECT_EQ(st.slot(k).memory, 0u) << name << " slot " << k;
    }
  }

  // The layers must stay declared before st. It holds references to them, and its destructor,
  // which runs first, still gives EMS handles back to ems.
  ScriptedExpandedMemory ems;
  ScriptedMemoryBlocks blocks;
  Store st;
};

}  // namespace store
