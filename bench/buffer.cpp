// buffer_write and buffer_read as compiled scripts call them (through the
// built-in table), on a grow buffer of alignment 1: numbers of each common
// type and short strings. Each iteration moves a batch of 1024 values and
// seeks back to the start, so the figures are per batch; items/s is per value.
#include <benchmark/benchmark.h>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"

namespace {

constexpr int kBatch = 1024;

int IndexOf(const char* name) {
  int index = -1;
  if (!FindFunctionIndex("buffer_create", &index)) RegisterBufferFunctions();
  FindFunctionIndex(name, &index);
  return index;
}

// The value written for a type: a number in its range, or a short text.
ScriptValue SampleValue(int type) {
  ScriptValue value = MakeRealValue(type == eBuffer_U8 ? 200.0 : type == eBuffer_S32 ? -123456.0 : 3.25);
  if (type == eBuffer_String) AssignValueString(value, "hello world");
  return value;
}

void SetTypeLabel(benchmark::State& state, int type) {
  switch (type) {
    case eBuffer_U8: state.SetLabel("u8"); break;
    case eBuffer_S32: state.SetLabel("s32"); break;
    case eBuffer_F32: state.SetLabel("f32"); break;
    case eBuffer_F64: state.SetLabel("f64"); break;
    case eBuffer_String: state.SetLabel("string"); break;
  }
}

void BM_BufferWrite(benchmark::State& state) {
  const int type = int(state.range(0));
  const int write = IndexOf("buffer_write");
  const int buffer = CreateBuffer(16, eBuffer_Grow, 1);
  IBuffer* target = GetBufferByIndex(buffer);
  ScriptValue args[3] = {MakeRealValue(buffer), MakeRealValue(type), SampleValue(type)};
  ScriptValue result = MakeUndefinedValue();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) CallBuiltinByIndex(write, result, nullptr, nullptr, 3, args);
    benchmark::DoNotOptimize(target->data);
    target->Seek(eBuffer_SeekStart, 0);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  SetTypeLabel(state, type);
  FreeValue(args[2]);
  Buffer_Free(buffer);
}
BENCHMARK(BM_BufferWrite)->Arg(eBuffer_U8)->Arg(eBuffer_S32)->Arg(eBuffer_F32)->Arg(eBuffer_F64)->Arg(eBuffer_String);

void BM_BufferRead(benchmark::State& state) {
  const int type = int(state.range(0));
  const int read = IndexOf("buffer_read");
  const int buffer = CreateBuffer(16, eBuffer_Grow, 1);
  IBuffer* source = GetBufferByIndex(buffer);
  ScriptValue sample = SampleValue(type);
  for (int i = 0; i < kBatch; ++i) source->Write(type, sample);
  FreeValue(sample);
  source->Seek(eBuffer_SeekStart, 0);
  ScriptValue args[2] = {MakeRealValue(buffer), MakeRealValue(type)};
  ScriptValue result = MakeUndefinedValue();
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) CallBuiltinByIndex(read, result, nullptr, nullptr, 2, args);
    benchmark::DoNotOptimize(result);
    source->Seek(eBuffer_SeekStart, 0);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  SetTypeLabel(state, type);
  FreeValue(result);
  Buffer_Free(buffer);
}
BENCHMARK(BM_BufferRead)->Arg(eBuffer_U8)->Arg(eBuffer_S32)->Arg(eBuffer_F32)->Arg(eBuffer_F64)->Arg(eBuffer_String);

// The same writes into a fresh grow buffer each time: the doubling growth
// included.
void BM_BufferWriteGrowingFromEmpty(benchmark::State& state) {
  const int type = int(state.range(0));
  const int write = IndexOf("buffer_write");
  ScriptValue value = SampleValue(type);
  ScriptValue result = MakeUndefinedValue();
  for (auto _ : state) {
    const int buffer = CreateBuffer(0, eBuffer_Grow, 1);
    ScriptValue args[3] = {MakeRealValue(buffer), MakeRealValue(type), value};
    for (int i = 0; i < kBatch; ++i) CallBuiltinByIndex(write, result, nullptr, nullptr, 3, args);
    Buffer_Free(buffer);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  SetTypeLabel(state, type);
  FreeValue(value);
}
BENCHMARK(BM_BufferWriteGrowingFromEmpty)->Arg(eBuffer_U8)->Arg(eBuffer_F64)->Arg(eBuffer_String);

// The buffer alone, without the built-in call: what the saved-game writers
// and file handles pay per value.
void BM_IBufferWriteF64(benchmark::State& state) {
  IBuffer* buffer = NewBuffer(16, eBuffer_Grow, 1);
  const ScriptValue value = MakeRealValue(3.25);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) buffer->Write(eBuffer_F64, value);
    benchmark::DoNotOptimize(buffer->data);
    buffer->Seek(eBuffer_SeekStart, 0);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  delete buffer;
}
BENCHMARK(BM_IBufferWriteF64);

}  // namespace
