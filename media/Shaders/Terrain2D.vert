// The map's terrain image: the quad's position and texture coordinate pass through.
uniform mat4 uWVPMatrix;
varying vec2 vTextureCoord0;

void main()
{
	vTextureCoord0 = gl_MultiTexCoord0.xy;
	gl_Position = uWVPMatrix * vec4(gl_Vertex.xyz, 1.0);
}
