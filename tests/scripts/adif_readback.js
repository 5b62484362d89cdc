// Reads an ADIF file (Windows-1250) with adif-parser-ts and checks every field of every record.
// Usage: node adif_readback.js NODE_PREFIX ADIF_FILE EXPECTED_JSON
'use strict';
const fs = require('fs');
const path = require('path');

const [prefix, adifFile, expectedFile] = process.argv.slice(2);
const { AdifParser } = require(path.join(prefix, 'node_modules', 'adif-parser-ts'));

const text = new TextDecoder('windows-1250').decode(fs.readFileSync(adifFile));
const expected = JSON.parse(fs.readFileSync(expectedFile, 'utf8'));
const parsed = AdifParser.parseAdi(text);

const problems = [];
const headerText = parsed.header ? parsed.header.text : undefined;
if (headerText !== expected.header)
    problems.push(`header text ${JSON.stringify(headerText)}, expected ${JSON.stringify(expected.header)}`);
const records = parsed.records || [];
if (records.length !== expected.records.length)
    problems.push(`${records.length} records, expected ${expected.records.length}`);
expected.records.forEach((want, i) => {
    const got = records[i] || {};
    const names = new Set([...Object.keys(want), ...Object.keys(got)]);
    for (const name of names) {
        if (got[name] !== want[name])
            problems.push(`record ${i + 1} field ${name}: ${JSON.stringify(got[name])}, expected ${JSON.stringify(want[name])}`);
    }
});

if (problems.length > 0) {
    console.error(`${path.basename(adifFile)}:\n  ` + problems.join('\n  '));
    process.exit(1);
}
console.log(`${path.basename(adifFile)}: ${records.length} records read back, every field as expected`);
