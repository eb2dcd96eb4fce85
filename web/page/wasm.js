// The calculating module, velkaro.wasm, compiled from the first moment the
// page can ask for it: this script runs as soon as it has come, before the
// page is read to its end and before the loader and the page's scripts
// run, and the module compiles off the page's thread meanwhile.

// velkaro.wasm compiled as its bytes arrive; a host that serves it as
// another type than application/wasm has it read whole first.
export async function compileModule() {
  const response = await fetch('velkaro.wasm');
  if (!response.ok) throw new Error(`velkaro.wasm: ${response.status}`);
  if (response.headers.get('Content-Type')?.split(';')[0].trim() === 'application/wasm')
    return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await response.arrayBuffer());
}

// The page's first compilation; a failure is said when the core is loaded.
export const firstCompiled = compileModule();
firstCompiled.catch(() => {});
